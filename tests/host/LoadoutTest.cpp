#include "../frame/HostProgram.h"

#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// The host's --loadout: a test loadout of skills written into the profile before
// the battle, played by the desktop host built next to this test program.
namespace {

using frame_test::HostRun;

// The runs keep the profile in the test's folder from one to the next.
class LoadoutTest : public frame_test::HostProgram {};

TEST_F(LoadoutTest, ALoadoutThatIsNotOneIsRefusedBeforeTheGameStarts) {
    const std::string needs = "host: option '--loadout' needs one to 5 SKILL:LEVEL separated by commas";
    const struct {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"--stage", "3", "--loadout", ""},
         needs + ", each skill from 1 to 8 at most once, each level from 1 to 6, got ''"},
        {{"--stage", "3", "--loadout", "7"}, needs},
        {{"--stage", "3", "--loadout", "9:1"}, needs},
        {{"--stage", "3", "--loadout", "7:0"}, needs},
        {{"--stage", "3", "--loadout", "7:7"}, needs},
        {{"--stage", "3", "--loadout", "7:1,"}, needs},
        {{"--stage", "3", "--loadout", "7:1,7:2"}, needs + ", each skill from 1 to 8 at most once"},
        {{"--stage", "3", "--loadout", "1:1,2:1,3:1,4:1,5:1,6:1"}, needs},
        {{"--stage", "3", "--loadout", "7:1:2"}, needs},
        {{"--loadout", "7:1"}, "host: option '--loadout' needs '--stage N' or '--endless'"},
        {{"--minigame", "4", "--loadout", "7:1"}, "host: option '--loadout' needs '--stage N' or '--endless'"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.back());
        const HostRun run = playOnProfile("", c.args);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(c.message), std::string::npos) << run.output;
        EXPECT_EQ(run.output.find("host: ran"), std::string::npos) << run.output;
    }
}

// The skill bar writes the name of each slot's skill as it is made.
TEST_F(LoadoutTest, TheBattleHasTheLoadoutsSkillsAndTheProfileKeepsThem) {
    // The two names follow the skill bar's line in slot order.
    const std::string bar = "CSkillUIStageInfo::init\n黑洞漩涡\n假蛋糕\n";
    // The decoy of slot 2 goes down before the first flies come, in their way.
    const HostRun first = playOnProfile("wait 12\nskill 2\ntap 480 320\nwait 20\n",
                                        {"--stage", "3", "--seed", "7", "--loadout", "7:2,8:1"});
    EXPECT_EQ(first.exitCode, 0);
    EXPECT_NE(first.output.find(bar), std::string::npos) << first.output;
    EXPECT_NE(first.output.find("[FalseCheese] Live flies = "), std::string::npos)
        << "the decoy was placed and blew up";

    const HostRun second = playOnProfile("", {"--stage", "3", "--frames", "400"});
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_NE(second.output.find(bar), std::string::npos) << "the profile kept the loadout\n" << second.output;
}

// A new profile has seen no tutorial: the loadout marks those of what it equips
// seen, as a player who owns these skills has, so the game's player meets none
// it could not pass and the battle is decided.
TEST_F(LoadoutTest, ALoadoutOnANewProfileMeetsNoTutorialAndTheBattleIsDecided) {
    clearFolder();
    const HostRun run =
        playOnProfile("play until decided 400\n", {"--stage", "40", "--seed", "3", "--loadout", "1:6,2:6,3:6,4:6"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(linesStartingWith(run.output, "battle: stage 40 ").size(), 1u) << run.output;
    CPlayer stored;
    loadStored(stored);
    // The burn's, the grenade's and the frost's; the ball lightning has none, nor have the other tutorials.
    for (unsigned guide = 1; guide <= CPlayer::kGuides; ++guide) {
        EXPECT_EQ(stored.isGuideView(guide), guide == 1 || guide == 3 || guide == 4) << "tutorial " << guide;
    }

    clearFolder();
    const HostRun items = playOnProfile("", {"--stage", "3", "--frames", "240", "--item", "12:1"});
    EXPECT_EQ(items.exitCode, 0);
    CPlayer laser;
    loadStored(laser);
    EXPECT_TRUE(laser.isGuideView(9)) << "the laser's tutorial";
    EXPECT_FALSE(laser.isGuideView(10)) << "not the magnet's";
}

}  // namespace
