// The skill loadout in the desktop host built next to this test program: the
// checked-in script, on a profile that --progress gives the fifty classic stages,
// buys slot 5 with diamonds the host's purchase replies credit, a skill level and
// a talent level with gold, drags two skills into the bar and starts the battle
// with it. The profile the run stored is loaded again and checked.

#include "../frame/HostProgram.h"

#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace {

using frame_test::HostRun;

class SkillScreenHostTest : public frame_test::HostProgram {
protected:
    // The stored gold of the profile the options give, once the first-login reward is taken.
    unsigned goldBeforeTheLoadout(const std::vector<std::string>& args) const {
        const HostRun run = play("until screen title menu 10\nwait 0.5\ntap 350 250\nwait 0.5\nsummary\n", args);
        const std::vector<std::string> money = linesStartingWith(run.output, "session:   gold ");
        return money.size() == 1 ? static_cast<unsigned>(std::stoul(money[0].substr(16))) : 0;
    }

    // The battle HUD's skill icons in the tree: each slot with its skill, in the order drawn.
    static std::vector<std::pair<unsigned, unsigned>> barOf(const std::string& tree) {
        static const std::regex icon(R"re(Layer tag=100([1-5]) [^\n]*\n *Sprite "Icon_Skill_([1-8])\.png" tag=1 )re");
        std::vector<std::pair<unsigned, unsigned>> bar;
        for (std::sregex_iterator it(tree.begin(), tree.end(), icon), end; it != end; ++it) {
            bar.emplace_back(std::stoul((*it)[1]), std::stoul((*it)[2]));
        }
        return bar;
    }
};

TEST_F(SkillScreenHostTest, TheScriptBuysASlotALevelAndATalentAndFightsWithTheBarItMade) {
    const std::string script = frame_test::checkedInScript("skill-loadout.txt");
    ASSERT_FALSE(script.empty());
    const std::vector<std::string> args = {"--progress", "50", "--seed", "1"};
    const unsigned gold = goldBeforeTheLoadout(args);
    ASSERT_GT(gold, 2300u);
    const HostRun run = play(script, args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(play(script, args).output, run.output) << "the seed and the script replay the run";
    EXPECT_EQ(linesStartingWith(run.output, "host: until"), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "host: play"), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "host: to host: PePayEvent_"),
              std::vector<std::string>(3, "host: to host: PePayEvent_3 1000"));
    EXPECT_EQ(linesStartingWith(run.output, "session: screens: "),
              std::vector<std::string>{"session: screens: logo, loading, title menu, stage map, skill loadout, "
                                       "item loadout, battle"});
    const std::vector<std::string> battles = linesStartingWith(run.output, "battle: ");
    ASSERT_EQ(battles.size(), 1u) << run.output;
    EXPECT_EQ(battles[0].rfind("battle: stage 51 ", 0), 0u) << battles[0];
    const std::vector<std::pair<unsigned, unsigned>> bar = {{1, 1}, {2, 2}, {5, 3}};
    EXPECT_EQ(barOf(run.output), bar) << run.output;

    CPlayer stored;
    loadStored(stored);
    EXPECT_EQ(stored.getSkillSlots(), 5u) << "slot 5 bought";
    EXPECT_EQ(stored.getDiamond(), 3u * 24u - 50u) << "three packs bought, the slot's price paid";
    EXPECT_EQ(stored.getSkillLvUp(1), 2u);
    EXPECT_EQ(stored.getSkillIntensifyLv(1), 1u);
    EXPECT_EQ(linesStartingWith(run.output, "session:   talents: "),
              std::vector<std::string>{"session:   talents: tree 1 at level 1"});
    std::smatch paid;
    ASSERT_TRUE(std::regex_search(battles[0], paid, std::regex(R"(\+(\d+) gold)")));
    EXPECT_EQ(stored.getGold(), gold + std::stoul(paid[1]) - 800u - 1500u) << "the level's price and the talent's";
    EXPECT_EQ(stored.getEquipSkill(1), 1u);
    EXPECT_EQ(stored.getEquipSkill(2), 2u);
    EXPECT_EQ(stored.getEquipSkill(3), 0u);
    EXPECT_EQ(stored.getEquipSkill(5), 3u);
}

}  // namespace
