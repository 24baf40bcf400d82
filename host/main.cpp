#include "engine/testing/HostOptions.h"
#include "host/GameHost.h"
#include "host/GameScript.h"
#include "host/HostApp.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

const char* const kUsage =
    "usage: host [--script FILE] [--frames N] [--seconds S] [--width W --height H]\n"
    "            [--writable DIR] [--res DIR]\n"
    "Plays the game headless at 60 frames a second of simulated time, printing the\n"
    "log, the events sent to the host and the scene flow. Without a script or a limit\n"
    "it plays start-up until the loading scene asks for the title menu; with a script\n"
    "and no limit it stops when the script ends.\n"
    "Script lines: wait S | tap X Y | drag X1 Y1 X2 Y2 [MOVES] | event NAME [VALUE]\n"
    "              background | foreground | tree | quit\n";

// Reads the script file; false with a message when it cannot be read.
bool readScript(const std::string& path, std::vector<GameHostCommand>& commands, std::string& error) {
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
    return parseGameScript(text.str(), commands, error);
}

}  // namespace

int main(int argc, char** argv) {
    engine::testing::HostOptions options;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!engine::testing::parseHostOptions(args, options, error)) {
        std::cerr << error << '\n' << kUsage;
        return 2;
    }
    if (options.help) {
        std::cout << kUsage;
        return 0;
    }
    std::vector<GameHostCommand> commands;
    if (!readScript(options.script, commands, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    GameHost host(options, std::move(commands), std::cout);
    return host.run(createHostApplication());
}
