/*
 * Checks what the rows of the item loadout display for a given profile, and how they follow
 * changes to it while the screen is open. Most tests set up a profile, enter the screen and read
 * icons, prices and buttons from an item row or a pet row. The rest open the description popup,
 * directly or from a row, and move the two lists with their scroll marks. Nothing is bought here:
 * where a purchase matters, the test writes the new value into the profile itself.
 */
#include "ItemSelectFixture.h"

#include "data/CStaticDB.h"
#include "menus/CItemDescribe.h"
#include "widgets/CKXJumpButton.h"

#include <gtest/gtest.h>

namespace item_select_test {
namespace {

using ItemRowsTest = ItemSelectFixture;

TEST_F(ItemRowsTest, ItemsNotOwnedShowTheirGreyIconAndUnlockText) {
    CItemSelectMain* screen = enterItems();
    ASSERT_NE(screen, nullptr);
    struct Case {
        unsigned item;
        const char* text;
    };
    for (const Case& c : {Case{9, "关卡5完成开启"}, Case{11, "关卡7完成开启"}, Case{12, "关卡12完成开启"},
                          Case{10, "关卡17完成开启"}}) {
        SCOPED_TRACE(c.item);
        CItemInfoCeil* row = itemRow(screen, c.item);
        EXPECT_EQ(frameOf(row->getIcon()), "Icon_Skill_Disabled_" + std::to_string(c.item) + ".png");
        EXPECT_TRUE(row->getLockedText()->isVisible());
        EXPECT_EQ(row->getLockedText()->getString(), c.text);
        EXPECT_FALSE(row->getBuyGroup()->isVisible());
    }
    // Taps by screen position: the top row is item 9, still locked in this profile, so the
    // equipped item must remain 0.
    tapAt(itemIcon(1));
    EXPECT_EQ(player()->getEquipItem(), 0u) << "an item not owned is not equipped";
}

TEST_F(ItemRowsTest, UseMarksFillWithEachPurchaseAndTheMaximumReplacesTheBuyButton) {
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        owns(p, 9, 0);
        money(p, 1999, 0, 0);
    });
    ASSERT_NE(screen, nullptr);
    CItemInfoCeil* row = itemRow(screen, 9);
    EXPECT_EQ(text(row->getPrice()), "2000");
    EXPECT_EQ(frameOf(row->getCurrencyIcon()), "Gold.png");
    EXPECT_FALSE(row->getBuyButton()->isJump()) << "1999 gold does not cover a use";
    // Passes true where the profile helpers pass false, and the row already on screen must react
    // without the loadout being entered again.
    player()->setGold(2000, true);
    EXPECT_TRUE(row->getBuyButton()->isJump());
    for (unsigned uses = 1; uses <= CItemInfoCeil::kMaxUses; ++uses) {
        // Sets the uses directly, so the gold stays at 2000. At 2 uses marks 0 and 1 are lit and
        // the rest are dark; at kMaxUses all are lit and the maximum mark takes the buy button's
        // place.
        player()->setItemUseNums(9, uses, true);
        for (unsigned i = 0; i < CItemInfoCeil::kMaxUses; ++i) {
            EXPECT_EQ(row->getUseMark(i)->isVisible(), i < uses) << uses << " uses, mark " << i;
        }
        EXPECT_GT(row->getFlash()->getNumberOfRunningActions(), 0u) << "the purchase flash plays";
        EXPECT_EQ(reallyVisible(row->getBuyButton()), uses < CItemInfoCeil::kMaxUses);
        EXPECT_EQ(row->getMaxMark()->isVisible(), uses == CItemInfoCeil::kMaxUses);
    }
}

TEST_F(ItemRowsTest, ChargedItemsShowTheirKeptChargeAndNoPrice) {
    struct Case {
        unsigned item;
        unsigned kept;
        float scale;
    };
    // The full charge comes from the skill's own coolDown, so the cases follow the data. The half
    // case needs an even value, because integer division of an odd one would not give a scale of
    // 0.5.
    const unsigned full10 = CPlayer::Instance()->getSkillInfo(10).coolDown;
    // With a zero cooldown all three cases would keep the same charge of 0 and prove nothing.
    ASSERT_GT(full10, 0u);
    // The bar's scale is the kept charge over the full one, capped at 1: three times the cooldown
    // still shows 1.0.
    for (const Case& c : {Case{10, full10 / 2, 0.5f}, Case{10, 0, 0.0f}, Case{10, full10 * 3, 1.0f}}) {
        SCOPED_TRACE(c.kept);
        CItemSelectMain* screen = enterItems([&c](CPlayer& p) {
            seasoned(p, 20);
            owns(p, c.item, 0);
            p.setItemSaveProgress(c.item, c.kept, false);
        });
        ASSERT_NE(screen, nullptr);
        CItemInfoCeil* row = itemRow(screen, c.item);
        ASSERT_NE(row->getChargeBar(), nullptr);
        EXPECT_FLOAT_EQ(row->getChargeBar()->getScaleX(), c.scale);
        EXPECT_FALSE(reallyVisible(row->getBuyButton()));
        EXPECT_FALSE(reallyVisible(row->getPrice()));
    }
}

TEST_F(ItemRowsTest, APetNotYetBoughtOffersItselfForDiamondsOnly) {
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        pets(p, {1});
        // A level is stored although pet 3 is not bought. The row must ignore it and ask the pet's
        // own price, 50 diamonds, instead of a level price in cakes.
        p.setSpiderIntensifyLv(3, 2, false);
        money(p, 0, 99999, 49);
    });
    ASSERT_NE(screen, nullptr);
    CSpiderInfoCeil* row = petRow(screen, 3);
    EXPECT_TRUE(reallyVisible(row->getBuyButton()));
    EXPECT_FALSE(reallyVisible(row->getLvUpButton()));
    EXPECT_FALSE(reallyVisible(row->getFollowerButton()));
    EXPECT_FALSE(row->getMaxMark()->isVisible());
    EXPECT_EQ(text(row->getPrice()), "50");
    EXPECT_EQ(frameOf(row->getCurrencyIcon()), "Diamond.png");
    EXPECT_EQ(frameOf(row->getIcon()), "Icon_Spider_Disabled_3.png");
    EXPECT_FALSE(row->getBuyButton()->isJump()) << "49 diamonds do not cover 50";
    // The live update changes only whether the button jumps; the price text has to stay the same.
    player()->setDiamond(50, true);
    EXPECT_TRUE(row->getBuyButton()->isJump());
    EXPECT_EQ(text(row->getPrice()), "50") << "the cakes never reprice a pet on sale";
}

TEST_F(ItemRowsTest, ABoughtPetShowsItsLevelPicturesAndItsNextLevelOrTheMaximum) {
    struct Case {
        unsigned level;
        std::vector<std::string> pictures;
        const char* price;
    };
    // The price is for the next level, 100 * (level + 1) for pet 1: 100 at level 0 and 800 at
    // level 7. Level 21 is this pet's top, and its null price marks that no further level is sold.
    const Case cases[] = {{0, {}, "100"}, {7, {"Moon.png", "Star.png"}, "800"}, {21, {}, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        CItemSelectMain* screen = enterItems([&c](CPlayer& p) {
            seasoned(p, 20);
            pets(p, {1});
            p.setSpiderIntensifyLv(1, c.level, false);
            p.setSpiderFollowersNums(1, 4, false);
        });
        ASSERT_NE(screen, nullptr);
        CSpiderInfoCeil* row = petRow(screen, 1);
        std::vector<std::string> shown;
        // Collects only the visible icons, in slot order, so both the pictures and their order
        // must match.
        for (unsigned i = 0; i < CSpiderInfoCeil::kLevelIcons; ++i) {
            if (row->getLevelIcon(i)->isVisible()) {
                shown.push_back(frameOf(row->getLevelIcon(i)));
            }
        }
        // At the top level the test asks only that some picture is shown, so the empty list in
        // that case is not an expectation.
        if (c.level != 21) {
            EXPECT_EQ(shown, c.pictures);
        } else {
            EXPECT_FALSE(shown.empty()) << "the top level has its pictures";
        }
        EXPECT_FALSE(reallyVisible(row->getBuyButton()));
        EXPECT_EQ(frameOf(row->getIcon()), "Icon_Spider_1.png");
        EXPECT_EQ(text(row->getFollowerCount()), "5") << "the pet and its four followers";
        // Turns the maximum mark on, and the level-up button and price plate off. It also keeps
        // the null price from being compared as text.
        const bool top = c.price == nullptr;
        EXPECT_EQ(row->getMaxMark()->isVisible(), top);
        EXPECT_EQ(reallyVisible(row->getLvUpButton()), !top);
        EXPECT_EQ(row->getPricePlate()->isVisible(), !top);
        if (!top) {
            EXPECT_EQ(text(row->getPrice()), c.price);
            EXPECT_EQ(frameOf(row->getCurrencyIcon()), "Cheese.png");
        }
    }
}

TEST_F(ItemRowsTest, TheDescriptionClosesOnAnyTouchAndShowsTheShakePictureForShakenItems) {
    // Reads the expected name from the static data, so the test does not depend on its wording.
    const std::string item9 = [] {
        st_Skill_Info record;
        CStaticDB::m_pThis->readSkillInfo(record, 9);
        return record.name;
    }();
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        pets(p, {1});
        p.setSpiderIntensifyLv(1, 3, false);
        owns(p, 9, 1);
        owns(p, 12, 1);
    });
    ASSERT_NE(screen, nullptr);
    CItemDescribe* popup = screen->getDescribePopup();
    // 9 and 12 are items and 1 is a pet, all opened through the same call. Of these only 9 shows
    // the shake picture, and only the pet shows a level.
    for (unsigned id : {9u, 12u, 1u}) {
        SCOPED_TRACE(id);
        screen->openItemDescribe(id);
        engine::testing::advance(kPopSeconds);
        EXPECT_TRUE(popup->isVisible());
        EXPECT_EQ(screen->getWave()->isVisible(), id == 9);
        if (id == 9) {
            EXPECT_EQ(screen->getWave()->getPosition(), engine::Point(480.0f, 100.0f));
            EXPECT_EQ(text(popup->getName()), item9);
        }
        EXPECT_EQ(popup->getLevel()->isVisible(), id == 1);
        if (id == 1) {
            EXPECT_EQ(text(popup->getLevel()), "Lv3");
        }
        // Touches the place of the start button on purpose: if the popup let the touch through,
        // the game scene would be entered. Closing it also readies the popup for the next id.
        tapAt(kStartButton);
        EXPECT_FALSE(popup->isVisible());
        EXPECT_FALSE(screen->getWave()->isVisible());
        EXPECT_FALSE(wentTo(E_SCENE_GAME)) << "the popup takes the touch";
    }
}

TEST_F(ItemRowsTest, TheRowsQuestionButtonsOpenTheDescription) {
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        pets(p, {1});
        owns(p, 9, 1);
    });
    ASSERT_NE(screen, nullptr);
    CItemInfoCeil* row = itemRow(screen, 9);
    CKXButton* question = nullptr;
    // Keeps the last button found in the buy group, so the question button must come after any
    // other button there. One added behind it would be tapped instead.
    for (CKXButton* button : frame_test::childrenOf<CKXButton>(row->getBuyGroup())) {
        question = button;
    }
    ASSERT_NE(question, nullptr);
    tapWidget(question);
    EXPECT_TRUE(screen->getDescribePopup()->isVisible());
    EXPECT_EQ(screen->getDescribePopup()->getId(), 9u);
}

TEST_F(ItemRowsTest, TheScrollMarksFollowTheirListsAndMoveThem) {
    CItemSelectMain* screen = enterItems();
    ASSERT_NE(screen, nullptr);
    CKXTableView* list = screen->getItemList();
    // Going to the far end first makes the return to the top a real change of offset. The minimum
    // offset is the top of the list and the maximum is the bottom.
    list->setContentOffset(list->maxContainerOffset());
    list->setContentOffset(list->minContainerOffset());
    EXPECT_FLOAT_EQ(screen->getItemScrollMark()->getPositionY(), 425.0f) << "the top of the list";
    list->setContentOffset(list->maxContainerOffset());
    EXPECT_FLOAT_EQ(screen->getItemScrollMark()->getPositionY(), 5.0f) << "the bottom of the list";
    const engine::Point mark = worldPlace(screen->getSpiderScrollMark());
    // The item mark travels 420 units, from 425 to 5, so a pull of 600 overshoots. The pet mark
    // must stop at 5 and carry its list exactly to the end.
    dragFromTo(mark, mark + engine::Point(0.0f, -600.0f));
    EXPECT_FLOAT_EQ(screen->getSpiderScrollMark()->getPositionY(), 5.0f);
    EXPECT_FLOAT_EQ(screen->getSpiderList()->getScrollPercent(), 1.0f);
}

}  // namespace
}  // namespace item_select_test
