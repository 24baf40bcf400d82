#include "engine/testing/HostOptions.h"
#include "engine/testing/HostRunner.h"
#include "engine/testing/HostScript.h"
#include "host/HostApp.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Reads the script file; false with a message when it cannot be read.
bool readScript(const std::string& path, std::vector<engine::testing::HostCommand>& commands, std::string& error) {
    if (path.empty()) {
        return true;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "host: cannot read script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return engine::testing::parseHostScript(text.str(), commands, error);
}

}  // namespace

int main(int argc, char** argv) {
    engine::testing::HostOptions options;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!engine::testing::parseHostOptions(args, options, error)) {
        std::cerr << error << '\n' << engine::testing::hostUsage();
        return 2;
    }
    if (options.help) {
        std::cout << engine::testing::hostUsage();
        return 0;
    }
    std::vector<engine::testing::HostCommand> commands;
    if (!readScript(options.script, commands, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    engine::testing::HostRunner runner(options, std::move(commands), std::cout);
    return runner.run(createHostApplication());
}
