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
    // Runs the host from a new profile with the script and the options.
    HostRun play(const std::string& script, const std::vector<std::string>& args) const {
        clearFolder();
        std::vector<std::string> words{"--res", resFolder(), "--writable", m_folder.string()};
        words.insert(words.end(), {"--script", writeScript(script)});
        words.insert(words.end(), args.begin(), args.end());
        return runHost(words);
    }

    // The output's lines that start with one of the texts, in output order.
    static std::vector<std::string> linesStartingWith(const std::string& output,
                                                      const std::vector<std::string>& starts) {
        std::vector<std::string> found;
        std::size_t at = 0;
        while (at < output.size()) {
            const std::size_t end = output.find('\n', at);
            const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
            for (const std::string& start : starts) {
                if (line.rfind(start, 0) == 0) {
                    found.push_back(line);
                }
            }
            at = end == std::string::npos ? output.size() : end + 1;
        }
        return found;
    }

    // The drag tutorial of a new profile, then the three skills in turn on the
    // flies until the battle is decided.
    static std::string strikingScript() {
        std::string script = "wait 6\nguide\nguide\nguide\n";
        for (int round = 0; round < 1500; ++round) {
            for (int slot = 1; slot <= 3; ++slot) {
                script += "skill " + std::to_string(slot) + "\ntap fly\nwait 0.1\n";
            }
        }
        return script + "until decided 900\n";
    }
};

TEST_F(EndlessHostTest, EachClearedLayoutGetsItsLineAndTheDefeatTheSummary) {
    // With seed 7 the tutorial's drag starts on a fly under the pause button, which takes the touch.
    const std::vector<std::string> options{"--endless", "--seed", "3", "--loadout", "1:6,2:6,4:6"};
    const HostRun run = play(strikingScript(), options);
    EXPECT_EQ(run.exitCode, 0);
    const std::vector<std::string> lines = linesStartingWith(run.output, {"endless: ", "battle: "});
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
    EXPECT_EQ(linesStartingWith(again.output, {"endless: ", "battle: "}), lines) << "a seed replays the run";
}

}  // namespace
