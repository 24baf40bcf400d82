#pragma once

#include <string>
#include <vector>

namespace engine::testing {

// The desktop host's command line:
//   host [--script FILE] [--frames N] [--seconds S] [--width W --height H]
//        [--writable DIR] [--res DIR]
struct HostOptions {
    std::string script;
    // Frame and time limits; negative means none given.
    long frames = -1;
    double seconds = -1;
    float width = 960.0f;
    float height = 640.0f;
    std::string writable = ".";
    std::string res = "res";
    bool help = false;

    // The most frames the run may take: the smaller limit, or -1 for none.
    long frameLimit() const;
};

// The usage text printed by --help: the command line, then `about` (what the
// program plays, ending in a newline), then the script's lines.
std::string hostUsage(const std::string& about);

// Parses the arguments after the program name. On a bad option returns false
// with a message such as "host: unknown option '--fast'".
bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error);

}  // namespace engine::testing
