// The skill loadout screen: its build, the slots granted on entering, the slots
// bought with diamonds, the slot drags, and where Next and Back lead.

#include "SkillSelectFixture.h"

#include "engine/ResourceMisses.h"
#include "menus/CBattleReadyBG.h"
#include "menus/CBuyTip.h"
#include "engine/HostBridge.h"
#include "menus/CIntensifyTip.h"
#include "menus/CMoneyShow.h"
#include "menus/CShop.h"
#include "menus/CShopResInfo.h"
#include "menus/CSkillDescribe.h"
#include "menus/CSkillInfoCeil.h"
#include "menus/CSkillLvUpUI.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXEffectButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXTableView.h"

namespace skill_select_test {
namespace {

namespace input = engine::testing;

// The dialog's pop, and a little more.
constexpr double kDialogPopSeconds = 0.45;
// Holds once the dialog has finished its pop, so a test waits kDialogPopSeconds before tapping
// here.
const engine::Point kDialogOK(570.0f, 280.0f);

class SkillSelectTest : public SkillSelectFixture {
protected:
    // Exactly the first n classic stages starred.
    static void finishExactly(CPlayer& p, unsigned n) {
        // seasoned() only adds stars, so the stage after the last is cleared by hand: with n = 8,
        // stages 1 to 8 have stars and stage 9 has none, which makes 8 the end of the run.
        seasoned(p, n);
        p.setFinishedStars(n + 1, 0, false);
    }
    static CBuyTip* dialog(const CSkillSelectMain* screen) { return screen->getBuyTip(); }
    // The cast is unchecked, so the tag must belong to one of the dialog's text labels.
    static std::string dialogLine(const CSkillSelectMain* screen, int tag) {
        return text(static_cast<CKXLabelTTF*>(dialog(screen)->getChildByTag(tag)));
    }
};

TEST_F(SkillSelectTest, BuildsEveryPartAndPopupWithoutAMissingPicture) {
    engine::clearResourceMisses();
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        // Needs stage 50 finished so that the talent tab can be opened, and five filled slots so
        // that each slot loads a skill's picture.
        seasoned(p, CPlayer::kStages);
        p.setSkillLvUp(9, 1, false);
        bar(p, 5, {1, 2, 3, 4, 5});
    });
    ASSERT_NE(screen, nullptr);
    tapTab(screen->getTalentTab());
    EXPECT_EQ(screen->getTab(), E_TAB_CSKILLSELECTMAIN_INTENSIFY);
    // Opens the popups one after another without closing any. What matters is that each loads its
    // pictures, not how they look together.
    screen->openSkillDescribe(CSkillDescribe::kKindSkill, 3);
    screen->openSkillDescribe(CSkillDescribe::kKindTalent, 1);
    screen->openSkillLvUpUI(1);
    screen->openSkillIntensify(2);
    screen->getBuyTip()->setShow(true);
    input::advance(3.0);
    EXPECT_TRUE(engine::resourceMisses().empty()) << engine::resourceMisses().front().name;

    // The list shows skill 3 in its second row and skill 2 in its third; the slots stand in line.
    const std::vector<unsigned> rowSkills{1, 3, 2, 4, 5, 6, 7, 8};
    // Keys count from 1 and the expected list from 0. Skills 2 and 3 stand in swapped order, so a
    // test must not take a row number for a skill id.
    for (int key = 1; key <= 8; ++key) {
        const auto* row =
            dynamic_cast<CSkillInfoCeil*>(screen->getSkillList()->getCellContent(key)->getChildByTag(100));
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->getSkill(), rowSkills[static_cast<std::size_t>(key - 1)]);
    }
    EXPECT_EQ(screen->getSkillList()->getKeys().back(), -255);
    for (unsigned slot = 1; slot <= CSkillSelectMain::kSlots; ++slot) {
        // Slots are 120 apart: 250, 370, 490, 610 and 730. The small tolerance takes up rounding
        // in the conversion to world coordinates.
        EXPECT_NEAR(slotPlace(screen, slot).x, 250.0f + 120.0f * static_cast<float>(slot - 1), 1e-3) << slot;
        EXPECT_NEAR(slotPlace(screen, slot).y, 72.0f, 1e-3);
    }
    const CBattleReadyBG* frame = frame_test::childrenOf<CBattleReadyBG>(screen).at(0);
    EXPECT_EQ(frameOf(static_cast<CKXButton*>(frame->getChildByTag(CBattleReadyBG::kTagNextButton))->getSprite()),
              "Next_cn.png")
        << "with the first item owned, Next leads on to the item loadout";
}

TEST_F(SkillSelectTest, TheTalentTabStaysOffUntilStageFiftyHasStarsAndTheNewMarkShowsBeforeAnyUpgrade) {
    struct Case {
        const char* name;
        unsigned finished;
        unsigned talentLevel;
        bool tabOn;
        bool newMark;
    };
    // The first two cases sit on either side of the limit, 49 and 50 finished stages. The mark
    // needs both an open tab and no talent upgraded.
    for (const Case& c : {Case{"stage 50 not finished", 49, 0, false, false},
                          Case{"stage 50 finished, no talent upgraded", 50, 0, true, true},
                          Case{"stage 50 finished, a talent upgraded", 50, 1, true, false}}) {
        SCOPED_TRACE(c.name);
        CSkillSelectMain* screen = enterLoadout([&c](CPlayer& p) {
            finishExactly(p, c.finished);
            // Written in each case, zero included, so that a level from an earlier case cannot
            // hide the mark.
            p.setSkillIntensifyLv(2, c.talentLevel, false);
        });
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->getTalentTab()->isStateEnabled(), c.tabOn);
        EXPECT_EQ(screen->getNewMark()->isVisible(), c.newMark);
        tapTab(screen->getTalentTab());
        // Talents and skill list take turns: one of them is visible, and a tap on the disabled tab
        // leaves the list in place.
        EXPECT_EQ(screen->getTalentLayer()->isVisible(), c.tabOn);
        EXPECT_EQ(screen->getSkillList()->isVisible(), !c.tabOn);
    }
}

TEST_F(SkillSelectTest, EnteringRightAfterStageOneEightOrThirtyOpensItsSlotsForFree) {
    struct Case {
        unsigned finished;
        unsigned openBefore;
        unsigned openAfter;
    };
    // The grant depends on the last finished stage being exactly 1, 8 or 30. {30, 2} opens two
    // slots at once, {9, 2} and {31, 2} have passed the moment and get nothing, and {8, 4} keeps
    // its four.
    for (const Case& c : {Case{1, 1, 2}, Case{8, 2, 3}, Case{30, 2, 4}, Case{30, 3, 4}, Case{9, 2, 2}, Case{2, 2, 2},
                          Case{29, 3, 3}, Case{8, 4, 4}, Case{31, 2, 2}}) {
        SCOPED_TRACE(testing::Message() << c.finished << " stages, " << c.openBefore << " open");
        // Taken before entering, because the slots are granted and their sounds played while the
        // screen comes up.
        const std::size_t mark = audioMark();
        CSkillSelectMain* screen = enterLoadout([&c](CPlayer& p) {
            finishExactly(p, c.finished);
            bar(p, c.openBefore, {1});
        });
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(player()->getSkillSlots(), c.openAfter);
        // One sound for each granted slot: going from 2 to 4 plays two, and no grant plays none.
        EXPECT_EQ(plays(kOpenedSound, mark), static_cast<int>(c.openAfter - c.openBefore));
        // Runs over the newly opened slots alone and is empty when nothing was granted. The slot
        // already shows its open, empty picture while its lock is still flying.
        for (unsigned slot = c.openBefore + 1; slot <= c.openAfter; ++slot) {
            EXPECT_GT(screen->getLock(slot)->getNumberOfRunningActions(), 0u) << "lock " << slot << " flies off";
            EXPECT_EQ(frameOf(screen->getSlotButton(slot)->getIconSprite()), "SkillIcon_EffectLv_1.png");
        }
        input::advance(4.0);
        for (unsigned slot = c.openBefore + 1; slot <= c.openAfter; ++slot) {
            EXPECT_EQ(screen->getLock(slot)->getOpacity(), 0) << "lock " << slot << " has gone";
        }
    }
}

TEST_F(SkillSelectTest, TheFourthSlotCostsLessAsTheCampaignGoesOnAndOKChargesWhatTheDialogShows) {
    struct Case {
        unsigned finished;
        unsigned price;
    };
    // The price is 30 less the finished stages, held between 2 and 15: 10 stages would give 20 and
    // are cut to 15, 16 give 14, 28 give 2, and with 31 or 45 it stays at 2.
    for (const Case& c :
         {Case{10, 15}, Case{16, 14}, Case{20, 10}, Case{27, 3}, Case{28, 2}, Case{31, 2}, Case{45, 2}}) {
        SCOPED_TRACE(testing::Message() << c.finished << " stages");
        CSkillSelectMain* screen = enterLoadout([&c](CPlayer& p) {
            finishExactly(p, c.finished);
            bar(p, 3, {1});
            // More than the highest price of 15, so each case can pay, and the amount left shows
            // exactly what was charged.
            p.setDiamond(100, false);
        });
        ASSERT_NE(screen, nullptr);
        // Three slots are open, so slot 4 is the next in order, the one a tap offers for sale.
        input::tap(slotPlace(screen, 4));
        ASSERT_TRUE(dialog(screen)->isVisible());
        EXPECT_EQ(dialogLine(screen, CBuyTip::kTagMainLabel), "该槽位将于第30关后免费开启");
        EXPECT_EQ(dialogLine(screen, CBuyTip::kTagFirstPriceLabel),
                  "现在开启需要消耗" + std::to_string(c.price) + "个钻石！");
        input::advance(kDialogPopSeconds);
        // Taken after the dialog has opened, so just the sound of the purchase is counted.
        const std::size_t mark = audioMark();
        input::tap(kDialogOK);
        EXPECT_FALSE(dialog(screen)->isVisible());
        EXPECT_EQ(player()->getDiamond(), 100u - c.price);
        EXPECT_EQ(player()->getSkillSlots(), 4u);
        EXPECT_EQ(plays(kUpgradeSound, mark), 1);
        EXPECT_TRUE(tipShown("开启槽位成功"));
        EXPECT_EQ(player()->getGameScore(), 0u) << "a slot adds no score";
    }
}

TEST_F(SkillSelectTest, ALockedSlotOffersOnlyTheNextSlotInOrder) {
    struct Case {
        const char* name;
        unsigned open;
        unsigned finished;
        unsigned touched;
        const char* tip;
        const char* firstLine;
        const char* secondLine;
    };
    // A case with a tip is refused and shows no dialog. In the last one slot 4 is touched with a
    // single slot open, yet the dialog offers slot 2, which is the slot tied to stage 1 and costs
    // nothing.
    for (const Case& c :
         {Case{"before stage 4", 2, 3, 3, "请先完成关卡4", nullptr, nullptr},
          Case{"slot 4 before slot 3", 2, 5, 4, "请先开启第三个槽位", nullptr, nullptr},
          Case{"slot 5 before slot 4", 3, 10, 5, "请先开启第四个槽位", nullptr, nullptr},
          Case{"slot 3", 2, 5, 3, nullptr, "该槽位将于第8关后免费开启", "现在开启需要消耗1个钻石！"},
          Case{"slot 5", 4, 40, 5, nullptr, "", "需要消耗50个钻石开启该槽位"},
          Case{"one slot open", 1, 5, 4, nullptr, "该槽位将于第1关后免费开启", "现在开启需要消耗0个钻石！"}}) {
        SCOPED_TRACE(c.name);
        CSkillSelectMain* screen = enterLoadout([&c](CPlayer& p) {
            // None of these counts is 1, 8 or 30, so entering the screen grants no slot and the
            // open count stays as given.
            finishExactly(p, c.finished);
            bar(p, c.open, {1});
            // With no diamonds a price of 1 or 50 cannot be paid, while a price of 0 still can.
            p.setDiamond(0, false);
        });
        ASSERT_NE(screen, nullptr);
        input::tap(slotPlace(screen, c.touched));
        EXPECT_EQ(dialog(screen)->isVisible(), c.tip == nullptr);
        if (c.tip != nullptr) {
            EXPECT_TRUE(tipShown(c.tip));
            // The remaining checks read the dialog, which was not opened in this case.
            continue;
        }
        EXPECT_EQ(dialogLine(screen, CBuyTip::kTagMainLabel), c.firstLine);
        EXPECT_EQ(dialogLine(screen, CBuyTip::kTagFirstPriceLabel), c.secondLine);
        input::advance(kDialogPopSeconds);
        input::tap(kDialogOK);
        // Starting from one open slot the price is 0, so OK opens the second slot even without
        // diamonds. The other cases keep their count and are sent to the shop with a tip.
        const bool free = c.open == 1;
        EXPECT_EQ(player()->getSkillSlots(), free ? 2u : c.open) << "OK opens the slot only when it is paid";
        EXPECT_EQ(shopShown(), !free);
        EXPECT_EQ(tipShown("您的钻石不足"), !free);
        EXPECT_FALSE(dialog(screen)->isVisible());
    }
}

TEST_F(SkillSelectTest, DraggingASlotsSkillSwapsMovesOrTakesItOff) {
    struct Case {
        const char* name;
        unsigned from;
        // Where the finger goes: a slot, or a point when 0.
        unsigned toSlot;
        engine::Point offset;
        std::vector<unsigned> after;
    };
    const std::vector<unsigned> before{1, 0, 4, 0, 0};
    // Unlike a drop from a row, a drop from a slot swaps: skill 1 from slot 1 onto slot 3 leaves 4
    // in slot 1. Far from the bar the skill comes off, while a move of 40 by 40 counts as a slip
    // and puts it back.
    for (const Case& c :
         {Case{"onto a slot with a skill", 1, 3, {}, {4, 0, 1, 0, 0}},
          Case{"onto an empty open slot", 1, 2, {}, {0, 1, 4, 0, 0}}, Case{"onto a locked slot", 1, 4, {}, before},
          Case{"far away", 1, 0, {230.0f, 300.0f}, {0, 0, 4, 0, 0}}, Case{"a little way", 1, 0, {40.0f, 40.0f}, before},
          Case{"from an empty slot", 2, 3, {}, before}}) {
        SCOPED_TRACE(c.name);
        CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
            seasoned(p, 10);
            // Slot 2 is open but empty and slots 4 and 5 are locked, which gives the cases each
            // kind of target.
            bar(p, 3, {1, 0, 4});
        });
        ASSERT_NE(screen, nullptr);
        const engine::Point start = slotPlace(screen, c.from);
        // The offset is used only when no slot is named; the slot cases leave it at its default.
        const engine::Point end = c.toSlot != 0 ? slotPlace(screen, c.toSlot) : start + c.offset;
        dragFromTo(start, end);
        EXPECT_EQ(equipped(), c.after);
        // The button itself travels with the finger, so after each outcome it must be back in
        // line, on its own layer and without the copy left behind.
        EXPECT_NEAR(slotPlace(screen, c.from).x, start.x, 1e-3) << "the button is back in line";
        EXPECT_EQ(screen->getChildByTag(CSkillSelectMain::kTagGhostIcon), nullptr);
        EXPECT_EQ(screen->getSlotButton(c.from)->getZOrder(), 2);
        // Slots count from 1 and the list from 0. The picture must match the profile: for the
        // swap, slot 1 shows skill 4, and an emptied slot shows the empty frame.
        const unsigned shown = c.after[c.from - 1];
        EXPECT_EQ(frameOf(screen->getSlotButton(c.from)->getIconSprite()),
                  shown == 0 ? "SkillIcon_EffectLv_1.png" : "Icon_Skill_" + std::to_string(shown) + ".png");
    }
}

TEST_F(SkillSelectTest, NextNeedsASkillAndTheBarAPendingBattleTutorialAsks) {
    struct Case {
        const char* name;
        std::vector<unsigned> bar;
        std::vector<unsigned> owned;
        bool firstTutorialSeen;
        bool thirdTutorialSeen;
        bool itemOwned;
        const char* tip;
        std::int32_t leadsTo;
    };
    const char* kZeroTip = "把槽位1带上火墙，槽位2带上绝对零度进行战斗吧，亲";
    const char* kPumpkinTip = "把槽位1带上火墙，槽位2带上南瓜进行战斗吧，亲";
    // The third tutorial, while unseen, asks for skill 3 in slot 2, and the first one asks for
    // skill 2. Each asks only if its skill is owned. With both pending the third goes first, so
    // {1, 3} passes and {1, 2} is refused.
    for (const Case& c : {
             Case{"an empty bar", {0}, {}, true, true, false, "没带技能怎么战斗", E_SCENE_SKILL_SELECT},
             Case{"tutorials seen", {4}, {}, true, true, false, nullptr, E_SCENE_GAME},
             Case{"absolute zero ready", {1, 3}, {3}, true, false, false, nullptr, E_SCENE_GAME},
             Case{"absolute zero missing", {1, 2}, {3}, true, false, false, kZeroTip, E_SCENE_SKILL_SELECT},
             Case{"pumpkin ready", {1, 2}, {2}, false, true, false, nullptr, E_SCENE_GAME},
             Case{"pumpkin missing", {1, 4}, {2}, false, true, false, kPumpkinTip, E_SCENE_SKILL_SELECT},
             Case{"both pending, absolute zero first", {1, 3}, {2, 3}, false, false, false, nullptr, E_SCENE_GAME},
             Case{"both pending, pumpkin only", {1, 2}, {2, 3}, false, false, false, kZeroTip, E_SCENE_SKILL_SELECT},
             Case{"the first item owned", {1}, {}, true, true, true, nullptr, E_SCENE_ITEM_SELECT},
         }) {
        SCOPED_TRACE(c.name);
        CSkillSelectMain* screen = enterLoadout([&c](CPlayer& p) {
            seasoned(p, 10);
            // Takes skills 2 to 8 away before granting the case's own, since earlier cases leave
            // levels behind. It has to run before bar(), which raises the equipped skills to level
            // 1 and would otherwise be undone.
            for (unsigned skill = 2; skill <= 8; ++skill) {
                p.setSkillLvUp(skill, 0, false);
            }
            for (unsigned skill : c.owned) {
                p.setSkillLvUp(skill, 1, false);
            }
            bar(p, 3, c.bar);
            // Follows seasoned(), which marks these tutorials as seen; an unseen one is what makes
            // Next check the bar.
            p.setGuideView(1, c.firstTutorialSeen, false);
            p.setGuideView(3, c.thirdTutorialSeen, false);
            // Level 1 of number 9 stands for owning the first item, which sends Next to the item
            // loadout instead of the battle.
            p.setSkillLvUp(9, c.itemOwned ? 1 : 0, false);
        });
        ASSERT_NE(screen, nullptr);
        input::tap(kNextButton);
        // In the refused cases the expected scene is the loadout itself, which means that Next led
        // nowhere.
        EXPECT_TRUE(wentTo(c.leadsTo));
        if (c.tip != nullptr) {
            EXPECT_TRUE(tipShown(c.tip));
        }
    }
}

TEST_F(SkillSelectTest, BackLeavesTheEndlessModeForTheStageMap) {
    for (const bool endless : {true, false}) {
        SCOPED_TRACE(endless ? "endless" : "a stage");
        ASSERT_NE(enterLoadout([endless](CPlayer& p) {
                      seasoned(p, 50);
                      // The mode is kept by the game manager and not the profile. It is set here,
                      // in the profile step, so that it is in place before the screen is entered.
                      manager()->setOpenEndless(endless);
                      if (!endless) {
                          manager()->m_uStageNum = 12;
                      }
                  }),
                  nullptr);
        input::tap(kBackButton);
        EXPECT_TRUE(wentTo(E_SCENE_STAGE_SELECT));
        EXPECT_FALSE(manager()->m_bOpenEndless);
        // Back leaves an ordinary stage number alone, so 12 stays 12, and an endless run ends with
        // 0, no stage chosen.
        EXPECT_EQ(manager()->m_uStageNum, endless ? 0u : 12u);
    }
}

TEST_F(SkillSelectTest, AGoldPackBoughtInTheShopShowsOnThePanelAndTheRowsOnceTheHostReplies) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        seasoned(p, 10);
        bar(p, 3, {1});
        // Starts from nothing, so the level-up button is still at first and the later hop can come
        // only from the pack.
        p.setGold(0, false);
    });
    ASSERT_NE(screen, nullptr);
    const auto* fireWall = dynamic_cast<CSkillInfoCeil*>(screen->getSkillList()->getCellContent(1)->getChildByTag(100));
    EXPECT_FALSE(fireWall->getLvUpButton()->isJump());
    input::tap(input::worldCentre(screen->getShopButton()->getSprite()));
    // Lets the shop's board land, so that the Buy button is at rest on the screen when its place
    // is read.
    input::advance(0.5);
    auto* shop = dynamic_cast<CShop*>(manager()->getStateCenter()->getShop());
    ASSERT_TRUE(shop != nullptr && shop->isVisible());
    const std::vector<CShopResInfo*> packs = frame_test::childrenOf<CShopResInfo>(shop->getBoard());
    ASSERT_EQ(packs.size(), 9u);
    // Index 4 is the fifth pack, 31500 gold for 5, which is why the request is PePayEvent_5 with
    // "500".
    input::tap(input::worldCentre(packs[4]->getBuyButton()->getInnerButton()->getNormalSprite()));
    const std::vector<std::pair<std::string, std::string>> sent{{"PePayEvent_5", "500"}};
    EXPECT_EQ(engine::HostBridge::sentEvents(), sent);
    EXPECT_EQ(player()->getGold(), 0u) << "the request credits nothing";

    engine::HostBridge::deliver("PePayEvent_5", "500");
    // The host's reply changes the profile, and the open shop's once-a-second refresh passes it on
    // to the screen beneath, so one full second is allowed.
    input::advance(1.0);
    std::vector<std::string> counters;
    // Gathers the texts from each plate of the panel, so the check does not depend on which plate
    // holds the gold.
    for (const engine::Node* plate : screen->getMoneyShow()->getChildren()) {
        for (const CKXLabelTTF* label : frame_test::childrenOf<CKXLabelTTF>(plate)) {
            counters.push_back(text(label));
        }
    }
    EXPECT_NE(std::find(counters.begin(), counters.end(), "31500"), counters.end());
    // The same row stood still at 0 gold, so the hop shows that rows already built react to the
    // new amount without the screen being entered again.
    EXPECT_TRUE(fireWall->getLvUpButton()->isJump()) << "the level-up buttons hop";
}

}  // namespace
}  // namespace skill_select_test
