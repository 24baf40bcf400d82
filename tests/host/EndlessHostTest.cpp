#include "../frame/HostProgram.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// The endless battle played by touch in the desktop host built next to this test
// program: a line for every layout cleared, then the summary line at the defeat.
namespace {

using frame_test::HostRun;

class EndlessHostTest : public frame_test::HostProgram {
protected:
    // The three skills in turn on the flies until the battle is decided; the
    // loadout has marked the burn's tutorial seen.
    static std::string strikingScript() {
        std::string script = "wait 6\n";
        for (int round = 0; round < 1500; ++round) {
            for (int slot = 1; slot <= 3; ++slot) {
                script += "skill " + std::to_string(slot) + "\ntap fly\nwait 0.1\n";
            }
        }
        return script + "until decided 900\n";
    }
};

TEST_F(EndlessHostTest, EachClearedLayoutGetsItsLineAndTheDefeatTheSummary) {
    const std::vector<std::string> options{"--endless", "--seed", "3", "--loadout", "1:6,2:6,4:6"};
    const HostRun run = play(strikingScript(), options);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = linesStartingWithAny(run.output, {"endless: ", "battle: "});
    ASSERT_GE(lines.size(), 3u) << "two layouts cleared at least\n" << run.output;

    const std::regex cleared(R"(endless: wave (\d+) cleared, layout (\d+), chest (\d+) gold)");
    std::vector<int> layouts;
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        std::smatch parts;
        ASSERT_TRUE(std::regex_match(lines[i], parts, cleared)) << lines[i];
        EXPECT_EQ(std::stoi(parts[1]), static_cast<int>(i) + 1) << lines[i];
        EXPECT_EQ(std::stoi(parts[3]), 2000 + 500 * static_cast<int>(i)) << "2000 + 500 x wave - 500";
        layouts.push_back(std::stoi(parts[2]));
        if (i > 0) {
            EXPECT_NE(layouts[i], layouts[i - 1]) << "never the same layout twice in a row";
        }
    }
    EXPECT_TRUE(std::regex_match(lines.back(), std::regex(R"(battle: endless defeat, 0 stars, \d+ kills, \d+ s, .*)")))
        << lines.back();

    const HostRun again = play(strikingScript(), options);
    EXPECT_EQ(linesStartingWithAny(again.output, {"endless: ", "battle: "}), lines) << "a seed replays the run";
}

}  // namespace
