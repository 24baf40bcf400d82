#include "../frame/HostProgram.h"

#include "engine/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

// The script lines that play a battle by touch ("skill N", "tap fly", "guide")
// and the shipped stage-1 script, played by the desktop host built next to this
// test program.
namespace {

using frame_test::HostRun;

class BattleTouchLinesTest : public frame_test::HostProgram {
protected:
    // Runs the host from a new profile with the script and the options.
    HostRun play(const std::string& script, const std::vector<std::string>& args) const {
        clearFolder();
        std::vector<std::string> words{"--res", resFolder(), "--writable", m_folder.string()};
        words.insert(words.end(), {"--script", writeScript(script)});
        words.insert(words.end(), args.begin(), args.end());
        return runHost(words);
    }

    // The output's lines that start with the text.
    static std::vector<std::string> linesStartingWith(const std::string& output, const std::string& start) {
        std::vector<std::string> found;
        std::size_t at = 0;
        while (at < output.size()) {
            const std::size_t end = output.find('\n', at);
            const std::string line = output.substr(at, end == std::string::npos ? std::string::npos : end - at);
            if (line.rfind(start, 0) == 0) {
                found.push_back(line);
            }
            at = end == std::string::npos ? output.size() : end + 1;
        }
        return found;
    }
};

TEST_F(BattleTouchLinesTest, TheShippedStageOneScriptWinsTheSameWayEveryTime) {
    std::ifstream file(engine::testing::sourceDir() + "/host/scripts/stage1.txt");
    ASSERT_TRUE(file.good());
    const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> outputs;
    for (int run = 0; run < 2; ++run) {
        const HostRun played = play(script, {"--stage", "1", "--seed", "1"});
        EXPECT_EQ(played.exitCode, 0);
        const std::vector<std::string> lines = linesStartingWith(played.output, "battle: ");
        ASSERT_EQ(lines.size(), 1u) << played.output;
        EXPECT_TRUE(std::regex_match(lines[0], std::regex("battle: stage 1 victory, [123] stars, 11 kills, .*")))
            << lines[0];
        EXPECT_TRUE(linesStartingWith(played.output, "host: guide: ").empty()) << "every tutorial step was played";
        EXPECT_TRUE(linesStartingWith(played.output, "host: tap fly: ").empty());
        outputs.push_back(played.output);
    }
    EXPECT_EQ(outputs[0], outputs[1]) << "a new profile and a seed replay the battle";
}

TEST_F(BattleTouchLinesTest, LinesWithNothingToTouchSaySoAndTheScriptGoesOn) {
    const HostRun noBattle = play("skill 1\ntap fly\nguide\n", {});
    EXPECT_EQ(noBattle.exitCode, 0);
    EXPECT_EQ(linesStartingWith(noBattle.output, "host: skill"),
              std::vector<std::string>{"host: skill 1: no icon for slot 1"});
    EXPECT_EQ(linesStartingWith(noBattle.output, "host: tap fly"),
              std::vector<std::string>{"host: tap fly: no fly within 30 s"});
    EXPECT_EQ(linesStartingWith(noBattle.output, "host: guide"),
              std::vector<std::string>{"host: guide: no guide within 30 s"});
    EXPECT_NE(noBattle.output.find("host: ran 3600 frames\n"), std::string::npos)
        << "two waits of 30 s; the missing icon takes no frame";

    const HostRun oneSlot = play("wait 8\nskill 2\nskill 1\n", {"--stage", "3", "--seed", "1"});
    EXPECT_EQ(linesStartingWith(oneSlot.output, "host: skill"),
              std::vector<std::string>{"host: skill 2: no icon for slot 2"})
        << "a new profile has one skill slot";
    EXPECT_NE(oneSlot.output.find("host: ran 481 frames\n"), std::string::npos) << "the tap on icon 1 took a frame";
}

TEST_F(BattleTouchLinesTest, ABadLineIsRefusedWithItsNumber) {
    const struct {
        const char* line;
        const char* message;
    } cases[] = {
        {"skill 0", "host: line 2: 'skill' needs a skill slot from 1 to 5, got '0'\n"},
        {"skill 6", "host: line 2: 'skill' needs a skill slot from 1 to 5, got '6'\n"},
        {"skill one", "host: line 2: 'skill' needs a skill slot from 1 to 5, got 'one'\n"},
        {"skill", "host: line 2: 'skill' needs a skill slot from 1 to 5, got ''\n"},
        {"skill 1 2", "host: line 2: 'skill' needs a skill slot from 1 to 5, got '1 2'\n"},
        {"tap fly now", "host: line 2: 'tap fly' takes nothing after it\n"},
        {"guide me", "host: line 2: 'guide' takes nothing after it\n"},
    };
    for (const auto& c : cases) {
        const HostRun run = play(std::string("wait 1\n") + c.line + "\n", {});
        EXPECT_EQ(run.exitCode, 2) << c.line;
        EXPECT_EQ(run.output.rfind(c.message, 0), 0u) << run.output;
    }
}

}  // namespace
