/*
 * Plays battles by touch through the desktop host and checks what the host prints, from a complete
 * winning script to single lines that find no target or cannot be read. One test stays in this
 * process and calls BattleAutoPlay directly, to pin down the point that is tapped for a target
 * partly off the screen. The host tests pass a script and arguments to play and then filter the
 * output by the start of its lines.
 */
#include "../frame/HostProgram.h"

#include "engine/testing/TestPaths.h"
#include "play/BattleAutoPlay.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

// The script lines that play a battle by touch ("skill N", "tap fly", "guide")
// and the shipped stage-1 script, played by the desktop host built next to this
// test program.
namespace {

using frame_test::HostRun;

class BattleTouchLinesTest : public frame_test::HostProgram {};

TEST_F(BattleTouchLinesTest, TheShippedStageOneScriptWinsTheSameWayEveryTime) {
    std::ifstream file(engine::testing::sourceDir() + "/host/scripts/stage1.txt");
    ASSERT_TRUE(file.good());
    // The extra brackets round the first iterator keep this from being parsed as the declaration
    // of a function.
    const std::string script((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> outputs;
    for (int run = 0; run < 2; ++run) {
        const HostRun played = play(script, {"--stage", "1", "--seed", "1"});
        EXPECT_EQ(played.exitCode, 0);
        const std::vector<std::string> lines = linesStartingWith(played.output, "battle: ");
        ASSERT_EQ(lines.size(), 1u) << played.output;
        EXPECT_TRUE(std::regex_match(lines[0], std::regex("battle: stage 1 victory, [123] stars, 11 kills, .*")))
            << lines[0];
        // The host prints such a line when a guide or a fly does not turn up in time, so no output
        // here means that each of these script lines found its target.
        EXPECT_TRUE(linesStartingWith(played.output, "host: guide: ").empty()) << "every tutorial step was played";
        EXPECT_TRUE(linesStartingWith(played.output, "host: tap fly: ").empty());
        outputs.push_back(played.output);
    }
    EXPECT_EQ(outputs[0], outputs[1]) << "a new profile and a seed replay the battle";
}

TEST_F(BattleTouchLinesTest, LinesWithNothingToTouchSaySoAndTheScriptGoesOn) {
    // Only the last two lines use up time: 2 x 30 s x 60 frames gives the 3600 frames checked
    // below. Exit code 0 shows that a missing target does not fail the run.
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
    // 8 s x 60 frames = 480, plus one frame for the tap on slot 1. The refused slot 2 adds none.
    EXPECT_NE(oneSlot.output.find("host: ran 481 frames\n"), std::string::npos) << "the tap on icon 1 took a frame";
}

// The game's player and the guide line tap a fly or a tutorial window where the
// border mask lets the touch through: strictly inside the 960 x 640 screen.
TEST(BattleAutoPlayTapPoint, ATargetOnTheScreensEdgeIsTappedWhereItLiesInside) {
    // The tap is the centre of the part of the rectangle that lies on the screen. For (950, -30,
    // 40, 40), x runs from 950 to 990 and is cut to 950..960, y from -30 to 10 and is cut to
    // 0..10, which gives (955, 5). A rectangle that only touches the edge, such as x from -40 to
    // 0, has no width left and gives no point.
    const struct {
        const char* target;
        engine::Rect rect;
        std::optional<engine::Point> tap;
    } cases[] = {
        {"inside", engine::Rect(100, 200, 40, 60), engine::Point(120, 230)},
        {"centred on the left edge", engine::Rect(-20, 300, 40, 40), engine::Point(10, 320)},
        {"centred on the top edge", engine::Rect(400, 620, 40, 40), engine::Point(420, 630)},
        {"past the right edge's corner", engine::Rect(950, -30, 40, 40), engine::Point(955, 5)},
        {"ending on the left edge", engine::Rect(-40, 300, 40, 40), std::nullopt},
        {"off the screen", engine::Rect(-90, 300, 40, 40), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.target);
        const std::optional<engine::Point> tap = BattleAutoPlay::tapPointOnScreen(c.rect);
        ASSERT_EQ(tap.has_value(), c.tap.has_value());
        // The check above has already made both sides agree, so an empty result was the expected
        // one and has no coordinates to compare.
        if (tap) {
            EXPECT_FLOAT_EQ(tap->x, c.tap->x);
            EXPECT_FLOAT_EQ(tap->y, c.tap->y);
        }
    }
}

TEST_F(BattleTouchLinesTest, ABadLineIsRefusedWithItsNumber) {
    // The range is tried just outside both ends, 0 and 6. The message quotes all that follows the
    // word: nothing for a bare "skill", "1 2" when there is one number too many.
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
