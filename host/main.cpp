/*
 * Wires a command line to a headless run: options are parsed, the script is read, the folders are
 * prepared, and a runner then plays the game's application. The order matters, as the script and
 * the folders depend on the parsed options. A failure in one of these steps goes to the error
 * stream and ends the program with code 2, before a runner exists.
 */
#include "engine/testing/HostFolders.h"
#include "engine/testing/HostOptions.h"
#include "engine/testing/HostRunner.h"
#include "engine/testing/HostScript.h"
#include "host/GameHostHooks.h"
#include "host/HostApp.h"

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

namespace {

const char* const kAbout =
    "Plays the game headless at 60 frames a second of simulated time, printing the\n"
    "log, the events sent to the host and the scene flow. Without a script or a limit\n"
    "it plays start-up until the title screen is shown, or ten seconds when a game\n"
    "option starts a screen; with a script and no limit it stops when the script ends.\n";

// The folder of this program, where the search for the resources starts; empty if unknown.
std::filesystem::path programFolder() {
    std::error_code error;
    // The link is Linux's name for the running program. The overload with an error code reports a
    // failed read instead of throwing, so a system without the link yields an empty folder.
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path() : program.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
    // Declared before the runner that gets its address, so it outlives the runner.
    GameHostHooks hooks;
    engine::testing::HostOptions options;
    std::string error;
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (!engine::testing::parseHostOptions(args, options, error, &hooks)) {
        std::cerr << error << '\n' << engine::testing::hostUsage(kAbout, &hooks);
        return 2;
    }
    if (options.help) {
        std::cout << engine::testing::hostUsage(kAbout, &hooks);
        return 0;
    }
    std::vector<engine::testing::HostCommand> commands;
    if (!engine::testing::readHostScript(options.script, commands, error, &hooks)) {
        std::cerr << error << '\n';
        return 2;
    }
    if (!engine::testing::prepareHostFolders(options, programFolder(), engine::testing::checkoutResourceFolder(),
                                             error)) {
        std::cerr << error << '\n';
        return 2;
    }
    engine::testing::HostRunner host(options, std::move(commands), std::cout, &hooks);
    return host.run(createHostApplication());
}
