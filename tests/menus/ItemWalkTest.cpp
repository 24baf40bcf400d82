/*
 * Walks a player from the skill loadout over this screen into a battle, and checks when the two
 * tutorials appear. The fixture puts the real skill loadout and battle screens into the scene
 * table, so the walk crosses actual screen changes. firstItemOwned supplies the starting profile,
 * and the guide flags stored in it carry what one visit has shown over to the next. A running
 * tutorial takes the taps, so equipping becomes possible after its last step.
 */
#include "ItemSelectFixture.h"

#include "battle/CGameCore.h"
#include "battle/ui/CItemShow.h"
#include "frame/CGuide.h"
#include "menus/CSkillSelectMain.h"

#include <gtest/gtest.h>

#include <functional>

namespace item_select_test {
namespace {

// The first of a class among the node's descendants, or null.
template <class T>
T* findDescendant(engine::Node* node) {
    // The node itself is tested before its children, so it can be the result too. The search goes
    // depth first and returns at the first match; the node must not be null, as its children are
    // read next.
    if (auto* typed = dynamic_cast<T*>(node)) {
        return typed;
    }
    for (engine::Node* child : node->getChildren()) {
        if (T* found = findDescendant<T>(child)) {
            return found;
        }
    }
    return nullptr;
}

// The player's way from the skill loadout through this screen into a battle,
// with the real screens on both sides.
class ItemWalkTest : public ItemSelectFixture {
protected:
    void SetUp() override {
        // An ASSERT that fails in the base SetUp returns from that function alone, so the failure
        // is asked for again before the manager is used. The creators come afterwards, which makes
        // them the last ones set for these two scenes.
        ItemSelectFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        manager()->setSceneCreator(E_SCENE_SKILL_SELECT, []() -> engine::Layer* { return CSkillSelectMain::create(); });
        manager()->setSceneCreator(E_SCENE_GAME, []() -> engine::Layer* { return CGameCore::create(); });
    }

    // The profile of a player who finished stage 5, which gave item 9, and has
    // not seen this screen's tutorials.
    static void firstItemOwned(CPlayer& p) {
        // The later calls adjust what seasoned has set, so they must follow it. Equipping item 0
        // leaves the slot empty, which lets a tap that gets past the tutorial show up as a change
        // from 0 to 9.
        seasoned(p, 5);
        p.setItemSlotsOpen(1, false, false);
        p.setGuideView(CItemSelectMain::kItemGuide, false, false);
        p.setGuideView(CItemSelectMain::kPetGuide, false, false);
        owns(p, 9, 2);
        p.setEquipItem(0, false);
        p.setSkillSlots(2, false);
        p.setSkillLvUp(1, 1, false);
        p.setEquipSkill(1, 1, false);
    }
};

TEST_F(ItemWalkTest, FromTheSkillLoadoutThroughTheItemTutorialIntoABattleWithTheItem) {
    // Startup may still be fading between screens; the profile and the next scene are set once
    // that has ended.
    stepUntil([] { return !engine::Director::getInstance()->isInTransition(); });
    firstItemOwned(*player());
    manager()->m_bOpenEndless = false;
    manager()->m_uStageNum = 6;
    manager()->runScene(E_SCENE_SKILL_SELECT, E_TRANSITION_CROSS_FADE);
    engine::testing::advance(kCrossFadeSeconds);
    ASSERT_NE(CSkillSelectMain::running(), nullptr);
    tapAt(kStartButton);
    engine::testing::advance(kCrossFadeSeconds);
    ASSERT_TRUE(wentTo(E_SCENE_ITEM_SELECT)) << "item 9 owned: Next leads here";
    CItemSelectMain* screen = CItemSelectMain::running();
    ASSERT_NE(screen, nullptr);

    EXPECT_EQ(screen->getGuideId(), CItemSelectMain::kItemGuide);
    EXPECT_TRUE(player()->isGuideView(CItemSelectMain::kItemGuide)) << "stored as seen when it starts";
    EXPECT_TRUE(screen->getGuide()->isVisible());
    EXPECT_FALSE(screen->getWave()->isVisible());
    // This is the very place that equips item 9 further down. The equipped item staying 0
    // therefore proves that the tutorial took the tap and not that the tap missed the row.
    tapAt(itemIcon(1));
    EXPECT_EQ(player()->getEquipItem(), 0u) << "the tutorial takes the first tap";
    EXPECT_EQ(screen->getGuideStep(), 1u);
    EXPECT_TRUE(screen->getWave()->isVisible());
    EXPECT_EQ(screen->getWave()->getPosition(), engine::Point(480.0f, 320.0f));
    tapAt(itemIcon(1));
    EXPECT_EQ(player()->getEquipItem(), 0u) << "and the second";
    EXPECT_FALSE(screen->getGuide()->isVisible());
    EXPECT_FALSE(screen->getWave()->isVisible());
    // Two taps end the tutorial: the first moves it to step 1 and shows the wave, the second hides
    // both. An id of 0 stands for no tutorial running, and from then on taps reach the list.
    EXPECT_EQ(screen->getGuideId(), 0u);

    tapAt(itemIcon(1));
    EXPECT_EQ(player()->getEquipItem(), 9u);
    tapAt(kStartButton);
    engine::testing::advance(1.0);
    ASSERT_TRUE(wentTo(E_SCENE_GAME));
    CGameCore* battle = CGameCore::running();
    ASSERT_NE(battle, nullptr);
    EXPECT_NE(findDescendant<CItemShow>(battle), nullptr) << "the battle holds the equipped item";
}

TEST_F(ItemWalkTest, ThePetTutorialComesOnALaterVisitAndNeitherComesAgain) {
    // Item 9 and pet 1 are both owned and both tutorials unseen, so either could start. The item's
    // goes first and the pet's flag stays unset, which is what lets it come on the next visit.
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        firstItemOwned(p);
        pets(p, {1});
    });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGuideId(), CItemSelectMain::kItemGuide) << "one tutorial a visit, the item's first";
    EXPECT_FALSE(player()->isGuideView(CItemSelectMain::kPetGuide));

    screen = enterItems();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGuideId(), CItemSelectMain::kPetGuide);
    EXPECT_TRUE(player()->isGuideView(CItemSelectMain::kPetGuide));
    tapAt(itemIcon(1));
    EXPECT_EQ(screen->getGuideStep(), 1u);
    EXPECT_FALSE(screen->getWave()->isVisible()) << "the pet tutorial has no shake picture";
    tapAt(itemIcon(1));
    EXPECT_FALSE(screen->getGuide()->isVisible());

    // Both flags are stored by now, so the same profile that started a tutorial twice starts none.
    screen = enterItems();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGuideId(), 0u);
    EXPECT_FALSE(screen->getGuide()->isVisible());
}

TEST_F(ItemWalkTest, NoTutorialBeforeTheFirstItemIsOwned) {
    // Both tutorials are unseen, yet this profile is given no item. The item tutorial must also
    // not be stored as seen, or it would be lost by the time an item arrives.
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 3);
        p.setGuideView(CItemSelectMain::kItemGuide, false, false);
        p.setGuideView(CItemSelectMain::kPetGuide, false, false);
    });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->getGuideId(), 0u);
    EXPECT_FALSE(player()->isGuideView(CItemSelectMain::kItemGuide));
}

}  // namespace
}  // namespace item_select_test
