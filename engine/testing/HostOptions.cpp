/*
 * Turns the command line into a HostOptions and builds the usage text. parseHostOptions walks the
 * arguments once: optionKind decides whether a name is the host's, the game's or unknown, and
 * takeValue stores a host value or passes the game's to the hooks. Values are checked as they are
 * read, so a failed parse leaves the options before the bad one already set. A repeated host
 * option overwrites the earlier value.
 */
#include "engine/testing/HostOptions.h"

#include <algorithm>

#include "engine/testing/HostHooks.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/NumberText.h"

namespace engine::testing {
namespace {

// The largest width or height accepted. Whole numbers this small convert to float exactly, so
// parseNumber's cast loses nothing.
const std::int64_t kMostSize = 16384;

// Reads the value of --frames, --seconds, --width or --height into options.
bool parseNumber(const std::string& arg, const std::string& value, HostOptions& options, std::string& error) {
    std::int64_t whole = 0;
    double real = 0;
    if (arg == "--frames") {
        // The parse is tested first, so the range is checked only on a number that was read. Zero
        // passes and is a real limit of no frames, unlike the negative default that means none
        // given.
        if (!parseWholeNumber(value, whole) || whole < 0 || whole > kMostHostFrames) {
            error = "host: option '--frames' needs a whole number from 0 to " + std::to_string(kMostHostFrames) +
                    ", got '" + value + "'";
            return false;
        }
        options.frames = whole;
        return true;
    }
    if (arg == "--seconds") {
        if (!parseFiniteNumber(value, real) || real < 0 || real > static_cast<double>(kMostHostSeconds)) {
            error = "host: option '--seconds' needs a number from 0 to " + std::to_string(kMostHostSeconds) +
                    ", got '" + value + "'";
            return false;
        }
        options.seconds = real;
        return true;
    }
    // What remains is --width or --height. A new numeric option needs its own branch above, or its
    // value would land in the height.
    if (!parseWholeNumber(value, whole) || whole < 1 || whole > kMostSize) {
        error =
            "host: option '" + arg + "' needs a size from 1 to " + std::to_string(kMostSize) + ", got '" + value + "'";
        return false;
    }
    (arg == "--width" ? options.width : options.height) = static_cast<float>(whole);
    return true;
}

// These names are matched before the hooks are asked, so a game option of the same name would not
// reach the game. A name added here also needs a branch in takeValue, or it falls through to
// parseNumber.
bool isHostOption(const std::string& arg) {
    return arg == "--script" || arg == "--frames" || arg == "--seconds" || arg == "--width" || arg == "--height" ||
           arg == "--writable" || arg == "--res";
}

// The kind of an option: every option of the host takes a value; the rest are the game's, if any.
HostHooks::Option optionKind(const std::string& arg, const HostHooks* hooks) {
    if (isHostOption(arg)) {
        return HostHooks::Option::Valued;
    }
    return hooks != nullptr ? hooks->option(arg) : HostHooks::Option::Unknown;
}

// Reads the value of an option, the host's own or the game's.
bool takeValue(const std::string& arg, const std::string& value, HostOptions& options, std::string& error,
               HostHooks* hooks) {
    // hooks cannot be null here: without hooks optionKind answers Unknown for a name that is not
    // the host's, and parseHostOptions stops there.
    if (!isHostOption(arg)) {
        return hooks->takeOption(arg, value, error);
    }
    if (arg == "--script") {
        options.script = value;
    } else if (arg == "--writable") {
        options.writable = value;
    } else if (arg == "--res") {
        options.res = value;
    } else {
        return parseNumber(arg, value, options, error);
    }
    return true;
}

}  // namespace

std::int64_t HostOptions::frameLimit() const {
    std::int64_t limit = frames;
    if (seconds >= 0) {
        const std::int64_t fromSeconds = framesForSeconds(seconds);
        // A negative limit means --frames was not given, and std::min would keep that -1 and lose
        // the time limit. With --frames 600 --seconds 5, five seconds at 60 frames a second are
        // 300 frames, so the limit is 300.
        limit = limit < 0 ? fromSeconds : std::min(limit, fromSeconds);
    }
    return limit;
}

std::string hostUsage(const std::string& about, const HostHooks* hooks) {
    const std::string gameOptions = hooks != nullptr ? hooks->optionsUsage() : std::string();
    const std::string gameLines = hooks != nullptr ? hooks->linesUsage() : std::string();
    std::string usage =
        "usage: host [--script FILE] [--frames N] [--seconds S] [--width W --height H]\n"
        "            [--writable DIR] [--res DIR]";
    usage += gameOptions.empty() ? "\n" : " [game options]\n";
    usage += about;
    usage +=
        "  --script FILE     play the lines of FILE (below)\n"
        "  --frames N        stop after N frames\n"
        "  --seconds S       stop after S seconds (60 frames a second)\n"
        "  --width, --height the screen size in pixels (960 x 640)\n"
        "  --writable DIR    the folder the game keeps its files in (the current folder)\n"
        "  --res DIR         the resource folder (the nearest res/ holding images.manifest\n"
        "                    in the program's folder or above it, else the res/ of the\n"
        "                    checkout it was built from, else ./res)\n";
    if (!gameOptions.empty()) {
        usage += "Game options:\n" + gameOptions;
    }
    usage +=
        "Script lines (one a line; blank lines and lines starting with '#' are skipped):\n"
        "  wait S            let S seconds pass (0 to " +
        std::to_string(kMostHostSeconds) +
        ", a day)\n"
        "  tap X Y           press and release at (X, Y), in design points\n"
        "  drag X1 Y1 X2 Y2 [MOVES]\n"
        "                    press, move in MOVES steps a frame apart (10), release\n"
        "  event NAME [VALUE]\n"
        "                    deliver a host event, as the app would\n"
        "  background        the app goes to the background\n"
        "  foreground        the app comes back\n"
        "  tree              print the running scene's tree\n"
        "  quit              end the run\n";
    if (!gameLines.empty()) {
        usage += "Game lines:\n" + gameLines;
    }
    usage += "Exit status: 0 played, 1 the game did not start, 2 a bad option, script or folder.\n";
    return usage;
}

bool parseHostOptions(const std::vector<std::string>& args, HostOptions& options, std::string& error,
                      HostHooks* hooks) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Help does not end the parse, so a bad option after it still fails. After an option that
        // takes a value, "--help" is that value: "--script --help" names a script file.
        if (arg == "--help" || arg == "-h") {
            options.help = true;
            continue;
        }
        const HostHooks::Option kind = optionKind(arg, hooks);
        if (kind == HostHooks::Option::Unknown) {
            error = "host: unknown option '" + arg + "'";
            return false;
        }
        if (kind == HostHooks::Option::Switch) {
            if (!hooks->takeOption(arg, "", error)) {
                return false;
            }
            continue;
        }
        // Checked before args[++i] below, which would otherwise read past the end when the option
        // is the last argument.
        if (i + 1 == args.size()) {
            error = "host: option '" + arg + "' needs a value";
            return false;
        }
        if (!takeValue(arg, args[++i], options, error, hooks)) {
            return false;
        }
    }
    // Reached only when every argument was accepted, so the hooks can judge their options
    // together, whatever order they came in.
    return hooks == nullptr || hooks->checkOptions(error);
}

}  // namespace engine::testing
