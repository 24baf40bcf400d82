#include "engine/testing/HostOptions.h"

#include <algorithm>
#include <cmath>

#include "engine/testing/NumberText.h"

namespace engine::testing {

long HostOptions::frameLimit() const {
    long limit = frames;
    if (seconds >= 0) {
        const long fromSeconds = static_cast<long>(std::ceil(seconds * 60.0 - 1e-6));
        limit = limit < 0 ? fromSeconds : std::min(limit, fromSeconds);
    }
    return limit;
}

std::string hostUsage(const std::string& about) {
    return "usage: host [--script FILE] [--frames N] [--seconds S] [--width W --height H]\n"
           "            [--writable DIR] [--res DIR]\n" +
           about +
           "Script lines: wait S | tap X Y | drag X1 Y1 X2 Y2 [MOVES] | event NAME [VALUE]\n"
           "              background | foreground | tree | quit\n";
}

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        const bool known = arg == "--script" || arg == "--frames" || arg == "--seconds" || arg == "--width" ||
                           arg == "--height" || arg == "--writable" || arg == "--res";
        if (!known) {
            error = "host: unknown option '" + arg + "'";
            return false;
        }
        if (i + 1 == args.size()) {
            error = "host: option '" + arg + "' needs a value";
            return false;
        }
        const std::string& value = args[++i];
        long whole = 0;
        double real = 0;
        if (arg == "--script") {
            options.script = value;
        } else if (arg == "--writable") {
            options.writable = value;
        } else if (arg == "--res") {
            options.res = value;
        } else if (arg == "--frames") {
            if (!parseWholeNumber(value, whole) || whole < 0) {
                error = "host: option '--frames' needs a whole number of 0 or more, got '" + value + "'";
                return false;
            }
            options.frames = whole;
        } else if (arg == "--seconds") {
            if (!parseFiniteNumber(value, real) || real < 0) {
                error = "host: option '--seconds' needs a number of 0 or more, got '" + value + "'";
                return false;
            }
            options.seconds = real;
        } else {
            if (!parseWholeNumber(value, whole) || whole < 1 || whole > 16384) {
                error = "host: option '" + arg + "' needs a size from 1 to 16384, got '" + value + "'";
                return false;
            }
            (arg == "--width" ? options.width : options.height) = static_cast<float>(whole);
        }
    }
    return true;
}

}  // namespace engine::testing
