#include "engine/testing/HostOptions.h"
#include "engine/testing/HostRunner.h"
#include "engine/testing/HostScript.h"
#include "host/GameHostHooks.h"
#include "host/HostApp.h"

#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kAbout =
    "Plays the game headless at 60 frames a second of simulated time, printing the\n"
    "log, the events sent to the host and the scene flow. Without a script or a limit\n"
    "it plays start-up until the loading scene asks for the title menu; with a script\n"
    "and no limit it stops when the script ends.\n";

}  // namespace

int main(int argc, char** argv) {
    engine::testing::HostOptions options;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!engine::testing::parseHostOptions(args, options, error)) {
        std::cerr << error << '\n' << engine::testing::hostUsage(kAbout);
        return 2;
    }
    if (options.help) {
        std::cout << engine::testing::hostUsage(kAbout);
        return 0;
    }
    std::vector<engine::testing::HostCommand> commands;
    if (!engine::testing::readHostScript(options.script, commands, error)) {
        std::cerr << error << '\n';
        return 2;
    }
    const GameHostHooks hooks;
    engine::testing::HostRunner host(options, std::move(commands), std::cout, &hooks);
    return host.run(createHostApplication());
}
