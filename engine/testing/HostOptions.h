#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine::testing {

class HostHooks;

// The desktop host's command line:
//   host [--script FILE] [--frames N] [--seconds S] [--width W --height H]
//        [--writable DIR] [--res DIR] [game options]
// The game's options are kept by the game's hooks, not here.
struct HostOptions {
    std::string script;
    // Frame and time limits, at most kMostHostFrames and kMostHostSeconds; negative means none given.
    std::int64_t frames = -1;
    double seconds = -1;
    float width = 960.0f;
    float height = 640.0f;
    std::string writable = ".";
    // Empty until given or found (see prepareHostFolders).
    std::string res;
    bool help = false;

    // The most frames the run may take: the smaller limit, or -1 for none.
    std::int64_t frameLimit() const;
};

// The usage text printed by --help: the command line, then `about` (what the
// program plays, ending in a newline), then the options, the game's options,
// the script's lines, the game's lines and the exit status. Hooks may be null.
std::string hostUsage(const std::string& about, const HostHooks* hooks = nullptr);

// Parses the arguments after the program name. An argument that is no option of
// the host goes to the hooks (may be null), which take it and its value when it
// is one of the game's, and check the game's options once all are read. On a
// bad option returns false with a message such as "host: unknown option '--fast'".
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error,
                      HostHooks* hooks = nullptr);

}  // namespace engine::testing
