#include "../frame/HostProgram.h"

#include "engine/StoreJournal.h"
#include "engine/UserDefault.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

// The menus in the desktop host built next to this test program, walked by the
// checked-in scripts: a new player's title screen with its reward popup and
// switches, the team screen's bombs and the quit dialog; and the stage map of a
// kept profile with both sets, the chooser, the buy tip, a stage started from it
// and the continue popup of the endless run.
namespace {

using frame_test::HostRun;

class MenusHostTest : public frame_test::HostProgram {
protected:
    // Opens the profile the run's folder holds (a new one when it holds none), lets the
    // change write into it and stores it.
    void editStored(const std::function<void(CPlayer&)>& change) const {
        useFolderStore();
        {
            CPlayer profile;
            profile.init();
            change(profile);
            engine::UserDefault::getInstance()->flush();
        }
        leaveFolderStore();
    }

    // Whether the first line of the tree holding the text is drawn: neither it nor a
    // node above it is hidden. False when no line holds the text.
    static bool isShown(const std::string& tree, const std::string& text) {
        std::size_t at = tree.find(text);
        if (at == std::string::npos) {
            return false;
        }
        at = tree.rfind('\n', at) + 1;
        std::size_t depth = std::string::npos;
        for (;;) {
            const std::size_t end = tree.find('\n', at);
            const std::string line = tree.substr(at, end - at);
            const std::size_t indent = line.find_first_not_of(' ');
            if (indent < depth) {
                if (line.find(" hidden pos=") != std::string::npos) {
                    return false;
                }
                depth = indent;
            }
            if (at == 0 || depth == 0) {
                return true;
            }
            at = at < 2 ? 0 : tree.rfind('\n', at - 2) + 1;
        }
    }

    // How many times the text stands in the output.
    static std::size_t count(const std::string& output, const std::string& text) {
        std::size_t found = 0;
        for (std::size_t at = output.find(text); at != std::string::npos; at = output.find(text, at + 1)) {
            ++found;
        }
        return found;
    }

    // The hit points the team screen's tree shows, member by member.
    static std::vector<unsigned> teamPoints(const std::string& tree) {
        const std::regex counter(
            R"re(Layer pos=\((?:845|115), \d+\) size=\(0 x 0\)[^\n]*\n\s+LabelTTF "(\d+)" tag=0)re");
        std::vector<unsigned> points;
        for (std::sregex_iterator it(tree.begin(), tree.end(), counter), end; it != end; ++it) {
            points.push_back(static_cast<unsigned>(std::stoul((*it)[1])));
        }
        return points;
    }

private:
};

TEST_F(MenusHostTest, ANewPlayerTakesTheRewardSetsTheSwitchesBombsTheTeamAndQuitsOnlyByOK) {
    const std::string script = frame_test::checkedInScript("menus-title.txt");
    ASSERT_FALSE(script.empty());
    const HostRun run = play(script, {"--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(play(script, {"--seed", "1"}).output, run.output) << "the seed and the script replay the walk";
    EXPECT_EQ(run.output.find(" not shown within "), std::string::npos) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "session: screens: "),
              std::vector<std::string>{"session: screens: logo, loading, title menu, team screen, title menu, "
                                       "team screen, title menu"})
        << "Start under the reward popup leads nowhere";

    const std::vector<std::string> trees = treesOf(run.output);
    ASSERT_EQ(trees.size(), 4u) << run.output;
    const std::string& title = trees[0];
    EXPECT_FALSE(isShown(title, "\"FirstTimeLogIn.png\"")) << "OK hides the reward popup\n" << title;
    EXPECT_TRUE(isShown(title, "\"Muise_Close.png\"")) << title;
    EXPECT_TRUE(isShown(title, "\"Sound_Close.png\"")) << title;
    EXPECT_TRUE(isShown(title, "\"KillFlies_Die.png\"")) << title;
    EXPECT_EQ(count(title, "Sprite \"FlyRing.png\""), 2u) << "a ring every 0.6 s for 1.3 s\n" << title;

    const std::vector<unsigned> bombed = teamPoints(trees[1]);
    ASSERT_EQ(bombed.size(), 12u) << trees[1];
    unsigned lost = 0;
    for (unsigned points : bombed) {
        ASSERT_LE(points, 999u);
        lost += 999 - points;
    }
    EXPECT_GT(lost, 0u) << "the bombs hit the flies\n" << trees[1];
    EXPECT_EQ(teamPoints(trees[2]), bombed) << "the points are kept when the screen is shown again";

    EXPECT_TRUE(isShown(trees[3], "\"ExitTitle.png\"")) << trees[3];
    EXPECT_EQ(trees[3].find("\"FirstTimeLogIn.png\""), std::string::npos) << "the reward popup is built no more";
    const std::size_t firstDialog = run.output.find("CExitTip::init");
    const std::size_t secondDialog = run.output.find("CExitTip::init", firstDialog + 1);
    ASSERT_NE(secondDialog, std::string::npos) << "Cancel closed the first dialog\n" << run.output;
    EXPECT_EQ(count(run.output, "host: to host: PeGameEnd"), 1u) << run.output;
    EXPECT_GT(run.output.find("host: to host: PeGameEnd GameOver"), secondDialog) << "only the OK asks to end";

    CPlayer stored;
    loadStored(stored);
    EXPECT_TRUE(stored.isGetPrice());
    EXPECT_EQ(stored.getGold(), 1000u);
    EXPECT_FALSE(stored.isOpenSound());
    EXPECT_FALSE(stored.isOpenAudioEffect());
    EXPECT_TRUE(stored.isOpenKilledFlies());
    for (unsigned member = 1; member <= CPlayer::kTeamMembers; ++member) {
        EXPECT_EQ(stored.getProducerHp(member), bombed[member - 1]) << "member " << member;
    }
}

TEST_F(MenusHostTest, TheMapOfAKeptProfileShowsBothSetsSellsAGateStartsItsStageAndRestartsTheEndlessRun) {
    const std::string script = frame_test::checkedInScript("menus-map.txt");
    ASSERT_FALSE(script.empty());
    clearFolder();
    editStored([](CPlayer& profile) {
        profile.setGetPrice(true, false);
        for (unsigned stage = 1; stage <= CPlayer::kStages; ++stage) {
            profile.setFinishedStars(stage, 3, false);
        }
        for (unsigned stage = 1; stage <= 10; ++stage) {
            profile.setNewStageFinishedStars(stage, 2, false);
        }
        profile.setDiamond(2, false);
        profile.setEndlessCount(7, false);
        profile.setEndlessCheeseHpRatio(60, false);
        for (unsigned pass = 1; pass <= CPlayer::kTwoSkillConditions; ++pass) {
            profile.setUseTwoSkillPass(pass, true, false);
        }
        profile.setNoUseharmSkillPass(true, false);
        profile.BeSkillBeforeKillBoss(true, false);
        for (unsigned id = 1; id <= CPlayer::kSkillIds; ++id) {
            profile.setSkillEffectNums(id, 5, false);
        }
    });
    const HostRun run = playOnProfile(script, {"--seed", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(run.output.find(" not shown within "), std::string::npos) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "session: screens: "),
              std::vector<std::string>{"session: screens: logo, loading, title menu, stage map, skill loadout, "
                                       "battle, stage map, skill loadout"})
        << "the bought gate started nothing; the closed continue popup left the map free\n"
        << run.output;
    const std::vector<std::string> battles = linesStartingWith(run.output, "session: battle: ");
    ASSERT_EQ(battles.size(), 1u) << run.output;
    EXPECT_EQ(battles[0].rfind("session: battle: stage 61 ", 0), 0u) << battles[0];

    const std::vector<std::string> trees = treesOf(run.output);
    ASSERT_EQ(trees.size(), 7u) << run.output;
    struct Shown {
        std::size_t tree;
        const char* text;
        bool shown;
    };
    const Shown cases[] = {
        // The second set, scrolled to stage 61, with the tip that new stages are open.
        {0, "LabelTTF \"20/150\"", true},
        {0, "LabelTTF \"51\" tag=10000", true},
        {0, "Layer pos=(0, -1480) size=(680 x 2560)", true},
        {0, "恭喜你开启了新的关卡", true},
        {0, "\"StageSelect_Endless.png\"", true},
        // The classic set, all starred: the map rests at its top.
        {1, "LabelTTF \"150/150\"", true},
        {1, "LabelTTF \"1\" tag=10000", true},
        {1, "Layer pos=(0, -20) size=(680 x 2560)", true},
        // The chooser: every game open by progress.
        {2, "\"SmallGame_1.png\"", true},
        {2, "\"SmallGame_4.png\"", true},
        {2, "完成关卡14后开启", false},
        {2, "完成关卡46后开启", false},
        // The buy tip for gate 2, then the map after its OK.
        {3, "关卡51-60达到25星开启该关卡", true},
        {3, "您可以支付2个钻石开启该关卡", true},
        {4, "您可以支付2个钻石开启该关卡", false},
        // The continue popup, then the map after a tap outside its panel.
        {5, "当前波次:7", true},
        {5, "\"ContinueUI_Repeat.png\"", true},
        {6, "当前波次:7", false},
    };
    for (const Shown& c : cases) {
        SCOPED_TRACE("tree " + std::to_string(c.tree) + ": " + c.text);
        ASSERT_NE(trees[c.tree].find(c.text), std::string::npos);
        EXPECT_EQ(isShown(trees[c.tree], c.text), c.shown);
    }
    const std::regex diamonds(R"re(Sprite "Diamond.png" pos=\(20, 25\)[^\n]*\n\s*Layer[^\n]*\n\s*LabelTTF "(\d+)")re");
    std::smatch before;
    std::smatch after;
    ASSERT_TRUE(std::regex_search(trees[3], before, diamonds));
    ASSERT_TRUE(std::regex_search(trees[4], after, diamonds));
    EXPECT_EQ(before[1], "2");
    EXPECT_EQ(after[1], "0") << "the gate cost its two diamonds";

    CPlayer stored;
    loadStored(stored);
    EXPECT_EQ(stored.getDiamond(), 0u);
    EXPECT_TRUE(stored.isOpenStage(2));
    EXPECT_TRUE(stored.isOpenNewWould()) << "the new-stages tip is told once";
    EXPECT_EQ(stored.getEndlessCount(), 1u);
    EXPECT_EQ(stored.getEndlessCheeseHpRatio(), 100u);
    for (unsigned pass = 1; pass <= CPlayer::kTwoSkillConditions; ++pass) {
        EXPECT_EQ(stored.isUseTwoSkillPass(pass), pass == 4) << "two-skill pass " << pass;
    }
    EXPECT_FALSE(stored.isNoUseharmSkillPass());
    EXPECT_FALSE(stored.isSkillBeforeKillBoss());
    for (unsigned id = 1; id <= CPlayer::kSkillIds; ++id) {
        EXPECT_EQ(stored.getSkillEffectNums(id), 0u) << "effect counter " << id;
    }
}

}  // namespace
