/*
 * Plays the three cutting and finding games in the desktop host from their checked-in scripts and
 * compares what is printed. Each mode is run twice with one seed, and the two outputs have to be
 * identical. The last test gives the same script lines to a host without such a game, and then
 * lines the host has to refuse.
 */
#include "../frame/HostProgram.h"

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The cutting and finding games in the desktop host built next to this test
// program: the shipped scripts of the three modes with their lines "slice fly",
// "pick" and "pick wrong", and the one summary line of a game.
namespace {

using frame_test::HostRun;

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up only
// later, as a run with an empty script.
std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

class CutLinesTest : public frame_test::HostProgram {
protected:
    // The mode picks both the script, as in cut2.txt for mode 2, and the game that the host
    // starts, so the two cannot drift apart. The seed is fixed to make runs comparable.
    HostRun playScript(int mode) const {
        const std::string script =
            readFile(std::string(GAME_SOURCE_DIR) + "/host/scripts/cut" + std::to_string(mode) + ".txt");
        return play(script, {"--minigame", std::to_string(mode), "--seed", "7"});
    }
};

TEST_F(CutLinesTest, EachShippedScriptPlaysASeededGameToItsOneLine) {
    for (int mode = 1; mode <= 3; ++mode) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const HostRun first = playScript(mode);
        EXPECT_EQ(first.exitCode, 0);
        const std::string prefix = "minigame " + std::to_string(mode) + ": ";
        const std::vector<std::string> summary = linesStartingWith(first.output, prefix);
        ASSERT_EQ(summary.size(), 1u) << first.output;
        // The score must not be zero: its first digit is 1 to 9. The word "record" is required
        // too, and since the second run prints the same text, it must not meet the best score of
        // the first.
        EXPECT_TRUE(
            std::regex_match(summary[0], std::regex(prefix + R"(score [1-9]\d*, best \d+, record, \d (star|stars))")))
            << summary[0];
        EXPECT_TRUE(linesStartingWith(first.output, "host: until decided").empty()) << "the wait line sees the result";
        EXPECT_TRUE(linesStartingWith(first.output, "host: slice fly").empty());
        EXPECT_TRUE(linesStartingWith(first.output, "host: pick").empty());
        const HostRun second = playScript(mode);
        EXPECT_EQ(first.output, second.output);
    }
}

TEST_F(CutLinesTest, LinesWithoutTheirGameSaySoAndBadLinesAreRefused) {
    const HostRun idle = play("pick\nslice fly\n", {});
    EXPECT_EQ(idle.exitCode, 0);
    EXPECT_EQ(linesStartingWith(idle.output, "host: pick"),
              std::vector<std::string>{"host: pick: no cards within 30 s"});
    EXPECT_EQ(linesStartingWith(idle.output, "host: slice fly"),
              std::vector<std::string>{"host: slice fly: no fly within 30 s"});
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"pick left", "host: line 1: 'pick' takes nothing or 'wrong' after it\n"},
        {"pick wrong 2", "host: line 1: 'pick' takes nothing or 'wrong' after it\n"},
        {"slice fly now", "host: line 1: 'slice fly' takes nothing after it\n"},
    };
    for (const auto& c : cases) {
        const HostRun run = play(std::string(c.line) + "\n", {});
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
    }
}

}  // namespace
