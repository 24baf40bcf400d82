// The skill loadout's rows and level-up popup, driven by touches: dragging and
// tapping skills into the bar, buying levels, and the three tutorials.

#include "SkillSelectFixture.h"

#include "battle/CGameCore.h"
#include "engine/Create.h"
#include "engine/Node.h"
#include "engine/ScrollView.h"
#include "frame/CGameHooks.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/CSkillInfoCeil.h"
#include "menus/CSkillLvUpUI.h"
#include "menus/CStageSelectMain.h"
#include "menus/CStageViewContent.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXTableView.h"

namespace skill_select_test {
namespace {

namespace input = engine::testing;

// Writes down the ids of the profile messages it hears, in order.
class MessageProbe : public engine::Node {
public:
    // The constructor is private, so a probe is made through here. It hears nothing until listen()
    // is called.
    static MessageProbe* create() { return engine::create(new MessageProbe()); }
    // Kept apart from create() so that a test can register once its setup is done; messages posted
    // before that moment are not recorded.
    void listen() {
        CPlayer::Instance()->registerMsgFunction(E_PLAYER_MSG_SKILL_LEVEL, this, &MessageProbe::level);
        CPlayer::Instance()->registerMsgFunction(E_PLAYER_MSG_SKILL_LEVEL_EFFECT, this, &MessageProbe::effect);
        CPlayer::Instance()->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &MessageProbe::gold);
    }
    // Ids in the order of arrival, repeats included, so a test compares the whole sequence at
    // once.
    std::vector<unsigned> heard;

private:
    MessageProbe() = default;
    // Each handler writes down its own id, because the argument it receives is ignored.
    void level(unsigned) { heard.push_back(E_PLAYER_MSG_SKILL_LEVEL); }
    void effect(unsigned) { heard.push_back(E_PLAYER_MSG_SKILL_LEVEL_EFFECT); }
    void gold(unsigned) { heard.push_back(E_PLAYER_MSG_GOLD); }
};

class SkillRowsTest : public SkillSelectFixture {
protected:
    // The key is the row's place from the top, not the id of its skill: key 2 holds skill 3 and
    // key 3 holds skill 2. The key must exist in the list, since its content is used unchecked; a
    // child of another type gives null.
    static CSkillInfoCeil* row(const CSkillSelectMain* screen, int key) {
        return dynamic_cast<CSkillInfoCeil*>(screen->getSkillList()->getCellContent(key)->getChildByTag(100));
    }
    // Every tutorial seen, ten stages finished, skills 1 to 3 owned.
    static void ready(CPlayer& p) {
        // Skill 1 is not set here. It becomes owned when bar() equips it, because bar() raises an
        // equipped skill from level 0 to 1.
        seasoned(p, 10);
        p.setSkillLvUp(2, 1, false);
        p.setSkillLvUp(3, 1, false);
    }
};

TEST_F(SkillRowsTest, DroppingARowsSkillEquipsTheSlotUnderItAndKeepsTheSkillInOneSlot) {
    struct Case {
        const char* name;
        std::vector<unsigned> before;
        // The slot the icon of skill 3 (the second row) is dropped on, or 0 for the middle of the screen.
        unsigned slot;
        std::vector<unsigned> after;
    };
    // Three slots are open, so slot 4 is locked. Dropping from a row replaces and does not swap:
    // in {1, 0, 3} skill 3 dropped on slot 1 pushes skill 1 out and leaves slot 3 empty.
    for (const Case& c : {Case{"from another slot", {1, 0, 3}, 1, {3, 0, 0, 0, 0}},
                          Case{"over another skill", {1, 4, 0}, 2, {1, 3, 0, 0, 0}},
                          Case{"on a locked slot", {1, 0, 0}, 4, {1, 0, 0, 0, 0}},
                          Case{"outside the bar", {1, 0, 0}, 0, {1, 0, 0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        // Each case enters the loadout again and bar() writes all five slots, so nothing equipped
        // by the case before is left over.
        CSkillSelectMain* screen = enterLoadout([&c](CPlayer& p) {
            ready(p);
            bar(p, 3, c.before);
        });
        ASSERT_NE(screen, nullptr);
        CSkillInfoCeil* skillRow = row(screen, 2);
        // The middle of the screen lies far above the bar, whose slots stand at y 72, so this drop
        // hits no slot.
        const engine::Point target = c.slot != 0 ? slotPlace(screen, c.slot) : engine::Point(480.0f, 330.0f);
        // The press alone lifts the icon out of its row; the checks below run before the finger
        // has moved.
        input::press(rowIcon(2));
        EXPECT_EQ(skillRow->getIcon()->getParent(), screen) << "the icon flies above the screen";
        EXPECT_NE(skillRow->getChildByTag(CSkillSelectMain::kTagGhostIcon), nullptr) << "its picture stays";
        for (int step = 1; step <= 12; ++step) {
            // Twelve equal steps, the last one exactly on the target, so the drag is seen as a
            // movement and not as one jump.
            input::move(rowIcon(2) + (target - rowIcon(2)) * (static_cast<float>(step) / 12.0f));
        }
        input::release(target);
        EXPECT_EQ(equipped(), c.after);
        // Whatever the drop did, the icon must return to its row with its old layer and place and
        // the copy must go, or the next drag would start from a broken row.
        EXPECT_EQ(skillRow->getIcon()->getParent(), skillRow);
        EXPECT_EQ(skillRow->getIcon()->getZOrder(), 2);
        EXPECT_FLOAT_EQ(skillRow->getIcon()->getPosition().x, CSkillInfoCeil::kIconX);
        EXPECT_EQ(skillRow->getChildByTag(CSkillSelectMain::kTagGhostIcon), nullptr);
        EXPECT_FLOAT_EQ(screen->getSkillList()->getContentOffset().y, screen->getSkillList()->minContainerOffset().y)
            << "the list did not scroll under the dragged icon";
    }
}

TEST_F(SkillRowsTest, TappingARowsIconEquipsTheFirstEmptyOpenSlot) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        ready(p);
        bar(p, 3, {1});
    });
    ASSERT_NE(screen, nullptr);
    input::tap(rowIcon(2));
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 3, 0, 0, 0}));
    // A second tap on the same skill must not fill slot 3 with it. The next equip proves that, as
    // skill 2 finds slot 3 still free.
    input::tap(rowIcon(2));
    EXPECT_TRUE(tipShown("您已经装备了此技能"));
    input::tap(rowIcon(3));
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 3, 2, 0, 0}));
    // Skill 4 is made owned so that the refusal below comes from the full bar and not from a
    // locked skill.
    player()->setSkillLvUp(4, 1, true);
    // Scrolls by one row height of 132, so the third place on the screen now shows the fourth row,
    // which is skill 4.
    screen->getSkillList()->setContentOffset(
        engine::Point(0.0f, screen->getSkillList()->minContainerOffset().y + 132.0f));
    input::tap(rowIcon(3));
    EXPECT_TRUE(tipShown("无空余的技能槽位"));
    // Slots 4 and 5 are empty but locked, so they do not count as free.
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 3, 2, 0, 0}));
}

TEST_F(SkillRowsTest, ALockedSkillsIconTakesNoTouch) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        seasoned(p, 10);
        // Level 0 means not owned. The skill sits in the third row, so the touches below aim at
        // row 3.
        p.setSkillLvUp(2, 0, false);
        bar(p, 3, {1});
    });
    ASSERT_NE(screen, nullptr);
    CSkillInfoCeil* pumpkin = row(screen, 3);
    EXPECT_EQ(frameOf(pumpkin->getIcon()->getIconSprite()), "Icon_Skill_Disabled_2.png");
    EXPECT_FALSE(pumpkin->getUnlockedPart()->isVisible());
    input::press(rowIcon(3));
    EXPECT_EQ(pumpkin->getIcon()->getParent(), pumpkin);
    // Slot 2 is open and empty, so the lock is the one reason for the drop to change nothing. The
    // tap after it tries the other way to equip.
    input::release(slotPlace(screen, 2));
    input::tap(rowIcon(3));
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 0, 0, 0, 0}));
}

TEST_F(SkillRowsTest, BuyingTheLastLevelWithExactlyItsPriceRedrawsTheRowBeforeTheGoldAndTheJudge) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        ready(p);
        bar(p, 3, {1});
        // Level 5 is one below the top, and the gold equals the price of the last step exactly, so
        // a comparison that asked for more than the price would fail here.
        p.setSkillLvUp(1, 5, false);
        p.setGold(32000, false);
        p.setGameScore(1000, false);
    });
    ASSERT_NE(screen, nullptr);
    CSkillInfoCeil* fireWall = row(screen, 1);
    EXPECT_EQ(text(fireWall->getPrice()), "32000");
    EXPECT_TRUE(fireWall->getLvUpButton()->isJump());
    EXPECT_TRUE(hasScheme(fireWall->getPrice(), 1));

    // The row's button just opens the popup; the gold is spent by the popup's own button.
    input::tap(rowLvUp(1));
    CSkillLvUpUI* popup = screen->getLevelUpPopup();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(text(popup->getPrice()), "32000");
    EXPECT_TRUE(popup->getLvUpButton()->isJump());
    EXPECT_TRUE(hasScheme(popup->getPrice(), 1));
    // The popup springs in, so its button stands at the fixed place kPopupButton only after this
    // wait.
    input::advance(kSpringSeconds);

    MessageProbe* probe = MessageProbe::create();
    screen->addChild(probe);
    // Registered after the setup and the opening of the popup, so the recorded messages belong to
    // the purchase alone.
    probe->listen();
    const std::size_t mark = audioMark();
    input::tap(kPopupButton);
    // The level is announced first and the gold last, so a listener to the gold message already
    // reads the new level, for example when it compares the gold with the next price.
    EXPECT_EQ(probe->heard,
              (std::vector<unsigned>{E_PLAYER_MSG_SKILL_LEVEL, E_PLAYER_MSG_SKILL_LEVEL_EFFECT, E_PLAYER_MSG_GOLD}));
    EXPECT_EQ(player()->getSkillLvUp(1), 6u);
    EXPECT_EQ(player()->getGold(), 0u);
    // The last level adds 500 to the score of 1000.
    EXPECT_EQ(player()->getGameScore(), 1500u);
    EXPECT_EQ(plays(kUpgradeSound, mark), 1);
    EXPECT_TRUE(tipShown("升级成功"));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(fireWall->getMaxSign()->isVisible());
    EXPECT_FALSE(fireWall->getLvUpButton()->isVisible());
    // Marks are counted from 0, so level 6 lights 0 to 5. At the top level the sign takes the
    // place of the button.
    for (unsigned mark6 = 0; mark6 < 6; ++mark6) {
        EXPECT_TRUE(fireWall->getMark(mark6)->isVisible());
    }
    EXPECT_EQ(player()->getAchieveState(10), 1u) << "a skill at its top level";
    EXPECT_FALSE(screen->getAwardLayer()->getChildren().empty()) << "its award pops up";
    EXPECT_TRUE(screen->getBadge()->isVisible());
}

TEST_F(SkillRowsTest, OneGoldShortOpensTheShopAndChangesNothing) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        ready(p);
        bar(p, 3, {1});
        p.setSkillLvUp(1, 5, false);
        p.setGold(31999, false);
    });
    ASSERT_NE(screen, nullptr);
    // One gold below 32000 is enough to stop the hop and to give the price colour scheme 2 instead
    // of 1.
    EXPECT_FALSE(row(screen, 1)->getLvUpButton()->isJump());
    EXPECT_TRUE(hasScheme(row(screen, 1)->getPrice(), 2));
    // The popup opens even when the gold does not suffice. The refusal comes from its button,
    // which closes the popup and opens the shop without taking anything.
    input::tap(rowLvUp(1));
    EXPECT_FALSE(screen->getLevelUpPopup()->getLvUpButton()->isJump());
    input::advance(kSpringSeconds);
    input::tap(kPopupButton);
    EXPECT_TRUE(shopShown());
    EXPECT_TRUE(tipShown("您的金币不足"));
    EXPECT_EQ(player()->getSkillLvUp(1), 5u);
    EXPECT_EQ(player()->getGold(), 31999u);
    EXPECT_FALSE(screen->getLevelUpPopup()->isVisible());
}

TEST_F(SkillRowsTest, TheLevelUpPopupClosesOnATouchOutsideItsPanelOnly) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        ready(p);
        bar(p, 3, {1});
        p.setGold(0, false);
    });
    ASSERT_NE(screen, nullptr);
    input::tap(rowLvUp(1));
    input::advance(kSpringSeconds);
    input::tap(engine::Point(400.0f, 400.0f));
    EXPECT_TRUE(screen->getLevelUpPopup()->isVisible()) << "a touch on the panel";
    // The same touch must not reach the screen below the popup, hence the check that the loadout
    // is still the current scene.
    input::tap(engine::Point(100.0f, 600.0f));
    EXPECT_FALSE(screen->getLevelUpPopup()->isVisible());
    EXPECT_TRUE(wentTo(E_SCENE_SKILL_SELECT)) << "the touch that closed the popup went nowhere else";
}

TEST_F(SkillRowsTest, TheBarTutorialLeadsAFreshPlayerFromTheMapThroughTheGrantIntoTheBattle) {
    // Puts the real map and battle in place of the fixture's probes, before either is entered.
    // Scene states count from 1 and the list of creators from 0, hence state - 1.
    for (const std::int32_t state : {E_SCENE_STAGE_SELECT, E_SCENE_GAME}) {
        manager()->setSceneCreator(state, CGameHooks::sceneCreators()[static_cast<std::size_t>(state - 1)]);
    }
    // The fixture's own scene change must be over before the next one starts.
    stepUntil([] { return !engine::Director::getInstance()->isInTransition(); });
    // Stage 1 is the last finished stage, which earns the free second slot on entering; skill 3 is
    // what the tutorial asks to be put there.
    player()->setFinishedStars(1, 3, true);
    player()->setSkillLvUp(3, 1, true);
    player()->setGuideView(1, true, true);
    manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
    input::advance(kCrossFadeSeconds);
    CStageSelectMain* map = CStageSelectMain::running();
    ASSERT_NE(map, nullptr);
    const engine::Node* stageTwo = map->getContent()->stageButton(2);
    engine::ScrollView* view = map->getScrollView();
    // Scrolls the button of stage 2 to the middle height 320, held within the view's limits. A
    // button at y 900 asks for an offset of -580, cut to the nearest limit if that is out of
    // range.
    view->setContentOffset(engine::Point(0.0f, std::clamp(320.0f - stageTwo->getPosition().y,
                                                          view->minContainerOffset().y, view->maxContainerOffset().y)));
    const std::size_t mark = audioMark();
    input::tap(input::worldCentre(stageTwo));
    // The map waits a moment after the tap before it changes the scene, so that wait is added to
    // the cross-fade.
    input::advance(0.45 + kCrossFadeSeconds);
    CSkillSelectMain* screen = CSkillSelectMain::running();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(player()->getSkillSlots(), 2u);
    EXPECT_EQ(plays(kOpenedSound, mark), 1);
    ASSERT_EQ(screen->getGuideId(), 2u);
    EXPECT_TRUE(screen->getGuide()->isVisible());
    // The tutorial counts as seen as soon as it is shown, not when the player completes it.
    EXPECT_TRUE(player()->isGuideView(2));

    // A tap anywhere moves the opening step on; from the next step touches are limited to the
    // tutorial's window.
    input::tap(engine::Point(480.0f, 320.0f));
    EXPECT_EQ(screen->getGuideStep(), 1u);
    EXPECT_EQ(screen->getGuide()->getFromPoint(), rowIcon(2));
    input::tap(kBackButton);
    input::tap(kNextButton);
    EXPECT_TRUE(wentTo(E_SCENE_SKILL_SELECT)) << "outside its window the tutorial takes every touch";

    // Slot 1 is open and would take the skill in ordinary play. Here the tutorial refuses it with
    // a tip, and the bar keeps skill 1.
    input::drag(rowIcon(2), slotPlace(screen, 1), 12);
    EXPECT_TRUE(tipShown("请把绝对零度拖拽到第二个技能槽位"));
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 0, 0, 0, 0}));
    input::drag(rowIcon(2), slotPlace(screen, 2), 12);
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 3, 0, 0, 0}));
    EXPECT_EQ(screen->getGuideStep(), 2u);
    EXPECT_EQ(screen->getGuide()->getFromPoint(), kNextButton);

    // The step now points at Next, so the button that was blocked a moment ago works, and the
    // tutorial hides before the battle is entered.
    input::tap(kNextButton);
    EXPECT_FALSE(screen->getGuide()->isVisible());
    input::advance(kCrossFadeSeconds);
    ASSERT_TRUE(wentTo(E_SCENE_GAME));
    EXPECT_NE(CGameCore::running(), nullptr);
    // The stage chosen on the map must survive the detour through the loadout.
    EXPECT_EQ(manager()->m_uStageNum, 2u);
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 3, 0, 0, 0}));
}

TEST_F(SkillRowsTest, ATapWhileSlotTwoIsTheFirstFreeOneAlsoMovesTheBarTutorialOn) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        p.setFinishedStars(1, 3, false);
        p.setSkillLvUp(3, 1, false);
    });
    ASSERT_NE(screen, nullptr);
    // Moves past the opening step first, so that the next tap reaches the icon. With slot 1 taken,
    // a tap equips into slot 2, just as the asked drag would.
    input::tap(engine::Point(480.0f, 320.0f));
    input::tap(rowIcon(2));
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 3, 0, 0, 0}));
    EXPECT_EQ(screen->getGuideStep(), 2u);
}

class LevelUpTutorialTest : public SkillRowsTest {
protected:
    // seasoned() marks each tutorial as seen, so number 5 is put back after it and is the one left
    // pending. The gold decides whether the purchase at the end succeeds.
    static CSkillSelectMain* enterWithGold(unsigned gold) {
        return enterLoadout([gold](CPlayer& p) {
            seasoned(p, 2);
            p.setGuideView(5, false, false);
            bar(p, 2, {1});
            p.setGold(gold, false);
        });
    }
};

TEST_F(LevelUpTutorialTest, PointsAtTheTopRowThenAtThePopupsButtonAndEndsWithThePurchase) {
    CSkillSelectMain* screen = enterWithGold(800);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getGuideId(), 5u);
    // The same place as rowLvUp(1), the level-up button of the top row.
    EXPECT_EQ(screen->getGuide()->getFromPoint(), engine::Point(861.0f, 518.0f));
    input::tap(kBackButton);
    EXPECT_TRUE(wentTo(E_SCENE_SKILL_SELECT));
    input::tap(rowLvUp(1));
    ASSERT_TRUE(screen->getLevelUpPopup()->isVisible());
    EXPECT_EQ(screen->getGuideStep(), 1u);
    EXPECT_EQ(screen->getGuide()->getFromPoint(), kPopupButton);
    input::advance(kSpringSeconds);
    // Outside the panel, at the very point that closes the popup when no tutorial runs. Closing it
    // here would leave the tutorial pointing at a hidden button.
    input::tap(engine::Point(100.0f, 600.0f));
    EXPECT_TRUE(screen->getLevelUpPopup()->isVisible()) << "the tutorial keeps the popup open";
    input::tap(kPopupButton);
    EXPECT_EQ(player()->getSkillLvUp(1), 2u);
    // An id of 0 means that no tutorial is running.
    EXPECT_EQ(screen->getGuideId(), 0u);
    EXPECT_FALSE(screen->getGuide()->isVisible());
}

TEST_F(LevelUpTutorialTest, TooLittleGoldEndsTheTutorialSoTheScreenAnswersOnceTheShopCloses) {
    // 100 gold does not cover the second level, so the purchase ends in the shop.
    CSkillSelectMain* screen = enterWithGold(100);
    ASSERT_NE(screen, nullptr);
    input::tap(rowLvUp(1));
    input::advance(kSpringSeconds);
    input::tap(kPopupButton);
    EXPECT_TRUE(shopShown());
    EXPECT_TRUE(tipShown("您的金币不足"));
    EXPECT_EQ(screen->getGuideId(), 0u);
    EXPECT_FALSE(screen->getGuide()->isVisible());
    // Hides the shop directly, so that the next tap tests the loadout and not the shop's close
    // button. If the tutorial were still active it would swallow the tap on Next.
    manager()->getStateCenter()->getShop()->setShow(false);
    input::tap(kNextButton);
    EXPECT_TRUE(wentTo(E_SCENE_GAME));
}

TEST_F(SkillRowsTest, ThePumpkinTutorialEndsWithTheDrop) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        ready(p);
        // Has to follow ready(), which marks this tutorial as seen along with the others.
        p.setGuideView(6, false, false);
        bar(p, 2, {1});
    });
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->getGuideId(), 6u);
    EXPECT_EQ(screen->getGuide()->getFromPoint(), rowIcon(3));
    EXPECT_EQ(screen->getGuide()->getToPoint(), slotPlace(screen, 2));
    EXPECT_EQ(screen->getGuide()->m_iMoveSpeed, 150u);
    // Skill 2 sits in the third row and slot 2 is the free open one; this single drop is the whole
    // tutorial, so its id falls to 0 at once.
    input::drag(rowIcon(3), slotPlace(screen, 2), 12);
    EXPECT_EQ(equipped(), (std::vector<unsigned>{1, 2, 0, 0, 0}));
    EXPECT_EQ(screen->getGuideId(), 0u);
    EXPECT_FALSE(screen->getGuide()->isVisible());
}

}  // namespace
}  // namespace skill_select_test
