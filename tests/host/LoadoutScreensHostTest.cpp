// Both loadouts in the desktop host built next to this test program: the
// checked-in script, on a profile that --progress gives twenty won stages,
// goes from the stage map through the skill loadout into the item loadout,
// buys a pet and followers with currency the host's purchase replies credit,
// equips an item and two pets, fights, comes back to buy the item's spent use
// and fights again with the item and both pets. The profile the run stored is
// loaded again and checked.

#include "../frame/HostProgram.h"

#include "engine/StoreJournal.h"
#include "engine/UserDefault.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

using frame_test::HostRun;

class LoadoutScreensHostTest : public frame_test::HostProgram {
protected:
    // The screens of the flow lines, as "scene 6 (skill loadout)".
    static std::vector<std::string> screens(const std::string& output) {
        std::vector<std::string> shown;
        for (const std::string& line : linesStartingWith(output, "host: flow: ")) {
            const std::size_t at = line.find("scene ");
            shown.push_back(line.substr(at, line.find(')', at) + 1 - at));
        }
        return shown;
    }

    // The gold the decided battles paid, from their summary lines.
    static unsigned battleGold(const std::string& output) {
        static const std::regex paid(R"(\+(\d+) gold)");
        unsigned gold = 0;
        for (const std::string& line : linesStartingWith(output, "battle: ")) {
            std::smatch m;
            if (std::regex_search(line, m, paid)) {
                gold += static_cast<unsigned>(std::stoul(m[1]));
            }
        }
        return gold;
    }

    // The last scene tree the run printed.
    static std::string lastTree(const std::string& output) {
        const std::size_t at = output.rfind("host: scene tree at frame");
        return at == std::string::npos ? std::string() : output.substr(at);
    }

    // The battle's pets in the tree, in the order drawn: kind times ten, plus one
    // for a big spider, which carries its selection circle.
    static std::vector<unsigned> petsIn(const std::string& tree) {
        static const std::regex spider(
            R"re(Sprite "Spider_(?:Att_)?([1-4])_\d+\.png"[^\n]*\n( *Sprite "SpiderCerCle\.png")?)re");
        std::vector<unsigned> kinds;
        for (std::sregex_iterator it(tree.begin(), tree.end(), spider), end; it != end; ++it) {
            kinds.push_back(static_cast<unsigned>(std::stoul((*it)[1])) * 10 + ((*it)[2].matched ? 1 : 0));
        }
        return kinds;
    }

    // The stock the HUD's item button shows for the item, or "none" without the button.
    static std::string hudItemStock(const std::string& tree, unsigned item) {
        const std::regex button(
            "Sprite \"Icon_Skill_" + std::to_string(item) +
            R"re(\.png" pos=\(0, 0\) size=\(110 x 110\)[^\n]*(?:\n[^\n]*){5}\n\s*LabelTTF "(\d+)")re");
        std::smatch m;
        return std::regex_search(tree, m, button) ? m[1].str() : "none";
    }
};

TEST_F(LoadoutScreensHostTest, TheScriptBuysEquipsAndFightsWithAnItemAndPetsAndTheProfileKeepsIt) {
    const std::string script = frame_test::checkedInScript("loadouts.txt");
    ASSERT_FALSE(script.empty());
    const std::vector<std::string> args = {"--progress", "20", "--seed", "1"};
    const HostRun run = play(script, args);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(play(script, args).output, run.output) << "the seed and the script replay the run";
    EXPECT_EQ(linesStartingWith(run.output, "host: until"), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "host: item"), std::vector<std::string>{}) << run.output;
    EXPECT_EQ(linesStartingWith(run.output, "host: spider"), std::vector<std::string>{}) << run.output;

    const std::vector<std::string> flow = {
        "scene 1 (logo)",          "scene 2 (loading)",      "scene 3 (title menu)", "scene 5 (stage map)",
        "scene 6 (skill loadout)", "scene 7 (item loadout)", "scene 8 (battle)",     "scene 6 (skill loadout)",
        "scene 7 (item loadout)",  "scene 8 (battle)",
    };
    EXPECT_EQ(screens(run.output), flow) << run.output;
    // Each pack's Buy asks the host, whose reply credits the pack.
    EXPECT_EQ(linesStartingWith(run.output, "host: to host: PePayEvent_"),
              (std::vector<std::string>{"host: to host: PePayEvent_3 1000", "host: to host: PePayEvent_2 500",
                                        "host: to host: PePayEvent_8 500"}));
    EXPECT_EQ(linesStartingWith(run.output, "host: progress stored: "),
              std::vector<std::string>{"host: progress stored: classic stages 1 to 20 won with three stars, their "
                                       "first-clear rewards and every tutorial seen"});
    EXPECT_EQ(
        linesStartingWith(run.output, "session:   pets owned: "),
        std::vector<std::string>{
            "session:   pets owned: 1 with 1 follower, 2 with 1 follower; pet slots: slot 1 pet 1, slot 2 pet 2"});
    const std::vector<std::string> items = linesStartingWith(run.output, "session:   items owned: ");
    ASSERT_EQ(items.size(), 1u) << run.output;
    EXPECT_NE(items[0].find("9 with 4 uses"), std::string::npos) << items[0];
    EXPECT_NE(items[0].find("; equipped: 9"), std::string::npos) << items[0];
    const std::vector<std::string> battles = linesStartingWith(run.output, "battle: ");
    ASSERT_EQ(battles.size(), 2u) << run.output;
    for (const std::string& battle : battles) {
        EXPECT_EQ(battle.rfind("battle: stage 21 ", 0), 0u) << battle;
    }

    // The second battle, once the item has fired: the item button with one use
    // spent, and both pets each with the follower bought for it.
    const std::string tree = lastTree(run.output);
    EXPECT_EQ(hudItemStock(tree, 9), "4") << tree;
    EXPECT_EQ(petsIn(tree), (std::vector<unsigned>{11, 10, 21, 20})) << tree;

    CPlayer stored;
    loadStored(stored);
    EXPECT_EQ(stored.getCurrFinishedStage(), 20u);
    EXPECT_EQ(stored.getEquipSkill(1), 1u);
    EXPECT_EQ(stored.getEquipSkill(2), 3u) << "tapped into the bar";
    EXPECT_EQ(stored.getEquipSkill(3), 2u) << "dragged into the bar";
    EXPECT_EQ(stored.getEquipItem(), 9u);
    EXPECT_EQ(stored.getItemUseNums(9), 4u) << "a use fired in each battle, one bought between them";
    EXPECT_EQ(stored.getEquipSpider(1), 1u);
    EXPECT_EQ(stored.getEquipSpider(2), 2u);
    EXPECT_TRUE(stored.isSpiderCanUse(2)) << "bought";
    EXPECT_FALSE(stored.isSpiderCanUse(3));
    EXPECT_EQ(stored.getSpiderFollowersNums(1), 1u);
    EXPECT_EQ(stored.getSpiderFollowersNums(2), 1u);
    for (unsigned slot = 1; slot <= CPlayer::kItemSlots; ++slot) {
        EXPECT_TRUE(stored.isItemSlotsOpen(slot)) << "slot " << slot;
    }
    // Diamonds: 24 + 11 bought, 25 for the pet, 5 for pet 1's follower. Cakes: 20
    // from stage 14, 1300 bought, 1050 for pet 2's follower. Gold: the twenty
    // stages' first clears and the first-login reward, the battles' pay, less
    // 2000 for the item's use.
    EXPECT_EQ(stored.getDiamond(), 5u);
    EXPECT_EQ(stored.getCake(), 270u);
    EXPECT_EQ(stored.getGold(), 10370u + battleGold(run.output) - 2000u);
}

TEST_F(LoadoutScreensHostTest, ProgressIsStoredOnceTheTitleScreenIsShown) {
    // Neither a script nor a limit: the run plays start-up only.
    const HostRun run = runHost({"--res", resFolder(), "--writable", m_folder.string(), "--progress", "12"});
    ASSERT_EQ(run.exitCode, 0) << run.output;
    // The run ends on the title screen, one frame later than without the option.
    EXPECT_NE(run.output.find("host: ran 210 frames\n"), std::string::npos) << run.output;

    CPlayer stored;
    loadStored(stored);
    EXPECT_EQ(stored.getCurrFinishedStage(), 12u);
    EXPECT_EQ(stored.getFinishedStars(12), 3u);
    EXPECT_EQ(stored.getFinishedStars(13), 0u);
    // The first clears of stages 1 to 12: skills 3 and 2, items 9, 11 and 12, the
    // pets, slots 2 and 3.
    for (const unsigned id : {3u, 2u, 9u, 11u, 12u}) {
        EXPECT_EQ(stored.getSkillLvUp(id), 1u) << "id " << id;
    }
    EXPECT_EQ(stored.getSkillLvUp(4), 0u);
    EXPECT_EQ(stored.getItemUseNums(9), 5u);
    EXPECT_TRUE(stored.isSpiderUnlocked(4));
    EXPECT_TRUE(stored.isSpiderCanUse(1));
    EXPECT_EQ(stored.getSkillSlots(), 3u);
    for (unsigned guide = 1; guide <= 8; ++guide) {
        EXPECT_TRUE(stored.isGuideView(guide)) << "guide " << guide;
    }
}

TEST_F(LoadoutScreensHostTest, ProgressOutsideTheClassicStagesIsRefused) {
    for (const char* value : {"0", "51", "abc", "-3", "20.5"}) {
        SCOPED_TRACE(value);
        const HostRun run = play("", {"--progress", value});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.output.find(std::string("host: option '--progress' needs a whole number from 1 to 50, got '") +
                                  value + "'"),
                  std::string::npos)
            << run.output;
        EXPECT_EQ(run.output.find("host: ran"), std::string::npos) << run.output;
    }
}

}  // namespace
