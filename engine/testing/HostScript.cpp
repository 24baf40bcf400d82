/*
 * Turns a script into the list of HostCommands the runner plays. readHostScript loads the file and
 * parseHostScript goes through it line by line; parseLine tries the host's own grammar in
 * parseHostLine and offers what that refuses to the game's hooks. Checks report through LineError,
 * which writes the message into the caller's error string. The first bad line ends the parse and
 * empties the list, so a script is taken whole or not at all.
 */
#include "engine/testing/HostScript.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/testing/HostGameCommand.h"
#include "engine/testing/HostHooks.h"
#include "engine/testing/HostTime.h"
#include "engine/testing/NumberText.h"

namespace engine::testing {
namespace {

// Taps and drags reach at most this far from the origin, in design points.
const int kMostCoordinate = 100000;

// Splits on whitespace, which includes a carriage return, so lines ending in CR LF give the same
// words. A blank line gives none.
std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;) {
        out.push_back(w);
    }
    return out;
}

// Builds "host: line N: ..." messages.
class LineError {
public:
    LineError(int line, std::string& error) : m_line(line), m_error(error) {}

    // Returns false on every call, so that a check can report and fail in one statement: return
    // fail(...).
    bool operator()(const std::string& message) const {
        m_error = "host: line " + std::to_string(m_line) + ": " + message;
        return false;
    }

private:
    int m_line;
    std::string& m_error;
};

// The caller must have checked that w holds first + count words, as they are indexed directly
// here. On success out[0] is the number from w[first].
bool numbers(const std::vector<std::string>& w, std::size_t first, std::size_t count, std::vector<double>& out,
             const LineError& fail) {
    out.clear();
    for (std::size_t i = first; i < first + count; ++i) {
        double v = 0;
        if (!parseFiniteNumber(w[i], v)) {
            return fail("'" + w[0] + "' needs numbers, got '" + w[i] + "'");
        }
        out.push_back(v);
    }
    return true;
}

// Checks the first count numbers, read from the words after the verb, as coordinates.
bool reachable(const std::vector<double>& n, std::size_t count, const std::vector<std::string>& w,
               const LineError& fail) {
    for (std::size_t i = 0; i < count; ++i) {
        // Tested on the double, before parseHostLine narrows the value to float.
        if (std::fabs(n[i]) > kMostCoordinate) {
            const std::string most = std::to_string(kMostCoordinate);
            return fail("'" + w[0] + "' needs coordinates from -" + most + " to " + most + ", got '" + w[i + 1] + "'");
        }
    }
    return true;
}

// The text after the first `skip` words of the line, spaces inside kept.
std::string restAfterWords(const std::string& line, int skip) {
    std::size_t pos = 0;
    // Each turn skips blanks, then one word. For "event pay  a b" with skip 2, pos goes to 5 after
    // "event" and to 9 after "pay"; the search below moves it to 11, and with the last character
    // at 13 the result is the 3 characters "a b".
    for (int i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) {
            return {};
        }
    }
    pos = line.find_first_not_of(" \t", pos);
    if (pos == std::string::npos) {
        return {};
    }
    const std::size_t last = line.find_last_not_of(" \t\r");
    return line.substr(pos, last - pos + 1);
}

bool parseHostLine(const std::string& line, HostCommand& cmd, const LineError& fail) {
    const std::vector<std::string> w = words(line);
    // w has at least one word, because parseHostScript skips blank lines before they get here.
    const std::string& verb = w[0];
    std::vector<double> n;
    if (verb == "wait") {
        if (w.size() != 2) {
            return fail("'wait' needs one number of seconds");
        }
        if (!numbers(w, 1, 1, n, fail)) {
            return false;
        }
        if (n[0] < 0 || n[0] > static_cast<double>(kMostHostSeconds)) {
            return fail("'wait' needs a time from 0 to " + std::to_string(kMostHostSeconds) + " seconds, got '" + w[1] +
                        "'");
        }
        cmd.kind = HostCommand::Kind::Wait;
        cmd.seconds = n[0];
        return true;
    }
    if (verb == "tap") {
        if (w.size() != 3) {
            return fail("'tap' needs X Y");
        }
        if (!numbers(w, 1, 2, n, fail) || !reachable(n, 2, w, fail)) {
            return false;
        }
        cmd.kind = HostCommand::Kind::Tap;
        cmd.from = Point(static_cast<float>(n[0]), static_cast<float>(n[1]));
        return true;
    }
    if (verb == "drag") {
        if (w.size() != 5 && w.size() != 6) {
            return fail("'drag' needs X1 Y1 X2 Y2 [MOVES]");
        }
        // Reads four or five numbers, but only the first four are coordinates; the move count has
        // its own range below.
        if (!numbers(w, 1, w.size() - 1, n, fail) || !reachable(n, 4, w, fail)) {
            return false;
        }
        cmd.kind = HostCommand::Kind::Drag;
        cmd.from = Point(static_cast<float>(n[0]), static_cast<float>(n[1]));
        cmd.to = Point(static_cast<float>(n[2]), static_cast<float>(n[3]));
        if (w.size() == 6) {
            // Comparing with the floor refuses a count such as 2.5, and the range keeps the cast
            // to int below exact. Without a sixth word, moves keeps the default of HostCommand.
            if (n[4] < 1 || n[4] > 10000 || n[4] != std::floor(n[4])) {
                return fail("'drag' needs a whole number of moves from 1 to 10000, got '" + w[5] + "'");
            }
            cmd.moves = static_cast<int>(n[4]);
        }
        return true;
    }
    if (verb == "event") {
        if (w.size() < 2) {
            return fail("'event' needs NAME [VALUE]");
        }
        cmd.kind = HostCommand::Kind::Event;
        cmd.name = w[1];
        // Taken from the raw line because joining the words again would lose the spacing inside
        // the value, as in "event say a  b".
        cmd.value = restAfterWords(line, 2);
        return true;
    }
    const struct {
        const char* word;
        HostCommand::Kind kind;
    } bare[] = {{"background", HostCommand::Kind::Background},
                {"foreground", HostCommand::Kind::Foreground},
                {"tree", HostCommand::Kind::Tree},
                {"quit", HostCommand::Kind::Quit}};
    for (const auto& b : bare) {
        if (verb == b.word) {
            if (w.size() != 1) {
                return fail("'" + verb + "' takes nothing after it");
            }
            cmd.kind = b.kind;
            return true;
        }
    }
    return fail("unknown command '" + verb + "'");
}

// Reads a line as the host's; one the host cannot read goes to the hooks, and
// the host's message stands when they do not take it either.
bool parseLine(const std::string& line, HostCommand& cmd, const LineError& fail, std::string& error,
               const HostHooks* hooks) {
    // A refusal covers known verbs with bad arguments too, so a game may take a line such as "wait
    // door", which the host turns down because it needs a number.
    if (parseHostLine(line, cmd, fail)) {
        return true;
    }
    if (hooks == nullptr) {
        return false;
    }
    // Kept apart from error, which already holds the host's message; that one is replaced only
    // when the hooks give a message of their own.
    std::string message;
    std::shared_ptr<HostGameCommand> game = hooks->parseLine(words(line), message);
    if (game == nullptr) {
        if (!message.empty()) {
            fail(message);
        }
        return false;
    }
    // Nothing the host read before it gave up stays on the line.
    HostCommand played;
    // A drag with a bad move count, for example, has already set the kind and both points on cmd.
    // Starting from a fresh command drops them, and only the line number is carried over.
    played.kind = HostCommand::Kind::Game;
    played.line = cmd.line;
    played.game = std::move(game);
    cmd = std::move(played);
    // The host's refusal was written here before the game took the line, so it must go for the
    // line to count as good.
    error.clear();
    return true;
}

}  // namespace

bool parseHostScript(const std::string& text, std::vector<HostCommand>& commands, std::string& error,
                     const HostHooks* hooks) {
    commands.clear();
    std::istringstream in(text);
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        ++number;
        const std::vector<std::string> w = words(line);
        // The empty test must come first, since w[0] does not exist on a blank line. Leading
        // blanks are gone from the words, so an indented '#' starts a comment too.
        if (w.empty() || w[0][0] == '#') {
            continue;
        }
        HostCommand cmd;
        cmd.line = number;
        if (!parseLine(line, cmd, LineError(number, error), error, hooks)) {
            commands.clear();
            return false;
        }
        commands.push_back(cmd);
    }
    return true;
}

bool readHostScript(const std::string& path, std::vector<HostCommand>& commands, std::string& error,
                    const HostHooks* hooks) {
    commands.clear();
    // No path means no script, which is a success with an empty list.
    if (path.empty()) {
        return true;
    }
    std::error_code ignored;
    std::ifstream in(path, std::ios::binary);
    // Opening a folder as a stream can succeed on some systems, so folders are refused separately.
    // The error_code overload keeps a failed lookup from throwing.
    if (!in || std::filesystem::is_directory(path, ignored)) {
        error = "host: cannot read script '" + path + "'";
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parseHostScript(text.str(), commands, error, hooks);
}

}  // namespace engine::testing
