/*
 * Plays touches on the item and pet loadout screen and compares the result with the profile, the
 * slot icons, the locks, the tips and the recorded sounds. A test normally hands enterItems a
 * lambda that sets up the profile before the screen opens, then presses, drags or taps at fixed
 * places. What a touch did is read back from player(), while the screen is asked for what the
 * player would see, so the stored state and the picture are checked against each other.
 * Table-driven tests enter the screen anew for each case, because a case leaves icons moved or the
 * loadout changed.
 */
#include "ItemSelectFixture.h"

#include "engine/ResourceMisses.h"
#include "menus/CBattleReadyBG.h"
#include "menus/CBuyTip.h"
#include "menus/CIntensifyTip.h"
#include "menus/CItemDescribe.h"

#include <gtest/gtest.h>

namespace item_select_test {
namespace {

using ItemSelectTest = ItemSelectFixture;

TEST_F(ItemSelectTest, BuildsTheScreenAndItsPopupsFromPicturesThatExist) {
    // Emptying the list first keeps misses from startup or an earlier test out of the loop at the
    // end, which would otherwise blame this screen for them.
    engine::clearResourceMisses();
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        pets(p, {1});
        owns(p, 9, 2);
        owns(p, 10, 0);
    });
    ASSERT_NE(screen, nullptr);
    screen->openItemDescribe(9);
    engine::testing::advance(kPopSeconds);
    tapAt(engine::Point(10.0f, 600.0f));
    screen->openSpiderIntensify(1);
    engine::testing::advance(kPopSeconds);
    screen->getIntensifyTip()->setShow(false);
    screen->openBuyTip(CItemSelectMain::kBuyFollower, 1);
    engine::testing::advance(kPopSeconds);
    // ADD_FAILURE does not stop the test, so one run names all the pictures that could not be
    // found and not just the first.
    for (const engine::ResourceMiss& miss : engine::resourceMisses()) {
        ADD_FAILURE() << miss.kind << " " << miss.name;
    }
}

TEST_F(ItemSelectTest, AFreshProfileKeepsTheThreeLocksAndATouchOnOneShakesItWithItsText) {
    CItemSelectMain* screen = enterItems();
    ASSERT_NE(screen, nullptr);
    struct Case {
        unsigned slot;
        engine::Point place;
        const char* tip;
    };
    // Lock numbers count the item slot first, so the pet slots are locks 2 and 3 although the pet
    // calls number them 1 and 2. The place at kPetSlots[0], for example, is pet slot 1 and lock 2.
    const Case cases[] = {
        {1, kItemSlot, "关卡5完成开启"}, {2, kPetSlots[0], "完成关卡10解锁"}, {3, kPetSlots[1], "完成关卡20解锁"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        engine::Sprite* lock = screen->getLock(c.slot);
        EXPECT_TRUE(lock->isVisible());
        // The sound log keeps growing through the loop; starting the count at this mark limits it
        // to the click of the tap below.
        const std::size_t mark = audioMark();
        engine::testing::tap(c.place);
        // A moment of 0.05 s falls inside the shake, when the rotation is off zero. After a
        // further 0.5 s the lock must be back at exactly 0, so a shake leaves no tilt behind.
        engine::testing::advance(0.05);
        EXPECT_NE(lock->getRotation(), 0.0f) << "the lock shakes";
        EXPECT_TRUE(tipShown(c.tip));
        EXPECT_EQ(plays(kClick, mark), 1);
        engine::testing::advance(0.5);
        EXPECT_EQ(lock->getRotation(), 0.0f);
        EXPECT_FALSE(player()->isItemSlotsOpen(c.slot));
    }
}

TEST_F(ItemSelectTest, TheFirstVisitAfterStageTwentyOpensTheThreeSlotsOnceAndStoresThem) {
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        // The open flags are cleared after seasoned has run, so it must be the visit itself that
        // opens the slots. With 20 stages finished, all three thresholds (5, 10 and 20) are met at
        // once, hence three opening sounds.
        for (unsigned slot = 1; slot <= CItemSelectMain::kSlots; ++slot) {
            p.setItemSlotsOpen(slot, false, false);
        }
    });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(plays(kOpenedSound), 3);
    for (unsigned slot = 1; slot <= CItemSelectMain::kSlots; ++slot) {
        EXPECT_TRUE(player()->isItemSlotsOpen(slot)) << slot;
        EXPECT_TRUE(screen->getLock(slot)->isVisible()) << "the lock shows while it comes off";
    }
    // Four seconds cover the whole unlocking animation. Its end is read from the opacity, because
    // the lock and the flash fade to 0.
    engine::testing::advance(4.0);
    for (unsigned slot = 1; slot <= CItemSelectMain::kSlots; ++slot) {
        EXPECT_EQ(screen->getLock(slot)->getOpacity(), 0) << "the lock has faded away";
        EXPECT_EQ(screen->getUnlockFlash(slot)->getOpacity(), 0) << "the flash played and faded";
        EXPECT_NE(screen->getLock(slot)->getPosition(), kItemSlot);
    }
    // The second visit gets no lambda and so runs on the profile as the first visit left it. The
    // stored flags must now hide the locks from the start and keep the opening sound silent.
    const std::size_t mark = audioMark();
    screen = enterItems();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(plays(kOpenedSound, mark), 0);
    for (unsigned slot = 1; slot <= CItemSelectMain::kSlots; ++slot) {
        EXPECT_FALSE(screen->getLock(slot)->isVisible()) << slot;
    }
}

TEST_F(ItemSelectTest, SlotsOpenOneByOneWithTheStagesFinished) {
    struct Case {
        unsigned finished;
        std::array<bool, 3> open;
    };
    // The values sit on the edges of the thresholds: 4 is one short of the first slot, 5 reaches
    // it exactly, and 19 is past 10 but one short of 20, so two slots are open and the third is
    // closed. The array counts from 0, so slot 1 is open[0].
    const Case cases[] = {{4, {false, false, false}}, {5, {true, false, false}}, {19, {true, true, false}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.finished);
        CItemSelectMain* screen = enterItems([&c](CPlayer& p) { seasoned(p, c.finished); });
        ASSERT_NE(screen, nullptr);
        for (unsigned slot = 1; slot <= CItemSelectMain::kSlots; ++slot) {
            EXPECT_EQ(player()->isItemSlotsOpen(slot), c.open[slot - 1]);
            EXPECT_EQ(screen->getLock(slot)->isVisible(), !c.open[slot - 1]);
        }
    }
}

TEST_F(ItemSelectTest, DraggingTheItemOutOfItsSlotTakesItOffOnlyWhenFarEnough) {
    struct Case {
        const char* name;
        engine::Point to;
        bool cancel;
        unsigned equipped;
    };
    // The last two cases end at the same point and differ just in how the touch ends. That shows a
    // cancelled touch keeps the item even at a distance where a release takes it off.
    const Case cases[] = {{"a short drag keeps it", {380.0f, 120.0f}, false, 9},
                          {"a long drag takes it off", {320.0f, 300.0f}, false, 0},
                          {"a cancelled drag keeps it", {320.0f, 300.0f}, true, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemSelectMain* screen = enterItems([](CPlayer& p) {
            seasoned(p, 5);
            owns(p, 9, 2);
            p.setEquipItem(9, false);
        });
        ASSERT_NE(screen, nullptr);
        CKXButton* icon = screen->getItemSlotButton();
        EXPECT_EQ(icon->getOpacity(), 255);
        EXPECT_EQ(frameOf(icon), "Icon_Skill_9.png");
        engine::testing::press(kItemSlot);
        // The ghost and the raised z-order are expected right after the press, before any
        // movement. Both must be undone when the touch ends, whichever way it ends, or a stray
        // picture would stay on the screen.
        EXPECT_NE(screen->getChildByTag(CItemSelectMain::kTagGhost), nullptr) << "a picture stays at the slot";
        EXPECT_EQ(icon->getZOrder(), CItemSelectMain::kDragZ);
        engine::testing::move(c.to);
        if (c.cancel) {
            engine::testing::cancel(c.to);
        } else {
            engine::testing::release(c.to);
        }
        EXPECT_EQ(player()->getEquipItem(), c.equipped);
        EXPECT_EQ(screen->getChildByTag(CItemSelectMain::kTagGhost), nullptr);
        EXPECT_EQ(icon->getPosition(), kItemSlot);
        EXPECT_EQ(icon->getZOrder(), 0);
        // An emptied slot keeps its button in place and makes it transparent, so opacity 0 is what
        // stands for "nothing equipped" here.
        EXPECT_EQ(icon->getOpacity(), c.equipped != 0 ? 255 : 0);
    }
}

TEST_F(ItemSelectTest, DraggingAPetBetweenTheSlotsSwapsMovesOrTakesItOff) {
    struct Case {
        const char* name;
        unsigned finished;
        std::array<unsigned, 2> before;
        engine::Point to;
        bool cancel;
        std::array<unsigned, 2> after;
    };
    // The point lies 40 to the left and 30 up from the slot's centre, which is a distance of 50. A
    // drop there still counts as a drop on the slot, so the finger need not hit the centre.
    const engine::Point nearSecond(kPetSlots[1].x - 40.0f, kPetSlots[1].y + 30.0f);
    // Each pair lists pet slot 1, then pet slot 2, with 0 for empty. The second and third cases
    // make the same drag and differ in the stages finished: with 20 the second pet slot is open
    // and takes the pet, with 10 it is closed and pet 1 stays where it was.
    const Case cases[] = {
        {"onto a pet there: a swap", 20, {1, 2}, nearSecond, false, {2, 1}},
        {"onto the empty slot: a move", 20, {1, 0}, kPetSlots[1], false, {0, 1}},
        {"onto a closed slot: nothing", 10, {1, 0}, kPetSlots[1], false, {1, 0}},
        {"far away: taken off", 20, {1, 2}, {530.0f, 320.0f}, false, {0, 2}},
        {"a short way: kept", 20, {1, 2}, {570.0f, 120.0f}, false, {1, 2}},
        {"cancelled: kept", 20, {1, 2}, kPetSlots[1], true, {1, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemSelectMain* screen = enterItems([&c](CPlayer& p) {
            seasoned(p, c.finished);
            pets(p, {1, 2});
            p.setEquipSpider(1, c.before[0], false);
            p.setEquipSpider(2, c.before[1], false);
        });
        ASSERT_NE(screen, nullptr);
        engine::testing::press(kPetSlots[0]);
        // The finger passes the halfway point first, so the drag arrives in two moves and the
        // result must depend on where it ends.
        engine::testing::move(engine::Point((kPetSlots[0].x + c.to.x) / 2.0f, (kPetSlots[0].y + c.to.y) / 2.0f));
        engine::testing::move(c.to);
        if (c.cancel) {
            engine::testing::cancel(c.to);
        } else {
            engine::testing::release(c.to);
        }
        EXPECT_EQ(equippedPets(), c.after);
        // The button belongs to its slot, not to the pet: after a swap it goes home and shows the
        // other pet's frame. In the first case the button of slot 1 ends at its own place with the
        // picture of pet 2.
        EXPECT_EQ(screen->getSpiderSlotButton(1)->getPosition(), kPetSlots[0]) << "the icon returns";
        EXPECT_EQ(screen->getChildByTag(CItemSelectMain::kTagGhost), nullptr);
        for (unsigned slot = 1; slot <= 2; ++slot) {
            const unsigned pet = c.after[slot - 1];
            CKXButton* icon = screen->getSpiderSlotButton(slot);
            EXPECT_EQ(icon->getOpacity(), pet != 0 ? 255 : 0) << slot;
            if (pet != 0) {
                EXPECT_EQ(frameOf(icon), "Icon_Spider_" + std::to_string(pet) + ".png") << slot;
            }
        }
    }
}

TEST_F(ItemSelectTest, AnEmptyOrLockedSlotTakesNoDrag) {
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        pets(p, {1});
    });
    ASSERT_NE(screen, nullptr);
    // All stages needed are finished and pet 1 is owned, but nothing is equipped, so there is no
    // icon to pick up. A ghost appearing here would mean that a transparent button still starts a
    // drag.
    for (const engine::Point& slot : {kItemSlot, kPetSlots[0]}) {
        engine::testing::press(slot);
        EXPECT_EQ(screen->getChildByTag(CItemSelectMain::kTagGhost), nullptr);
        engine::testing::release(slot);
    }
    EXPECT_EQ(player()->getEquipItem(), 0u);
}

TEST_F(ItemSelectTest, RowIconsEquipByTapOrByDropOnTheirSlot) {
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        owns(p, 9, 2);
        owns(p, 11, 1);
    });
    ASSERT_NE(screen, nullptr);
    // The argument counts places in the list, not item numbers: place 1 holds item 9 and place 2
    // holds item 11.
    tapAt(itemIcon(1));
    EXPECT_EQ(player()->getEquipItem(), 9u);
    EXPECT_EQ(frameOf(screen->getItemSlotButton()), "Icon_Skill_9.png");
    EXPECT_EQ(screen->getItemSlotButton()->getOpacity(), 255);

    CItemInfoCeil* row = itemRow(screen, 11);
    engine::testing::press(itemIcon(2));
    // During the drag the icon is a child of the screen and the row keeps a ghost in its stead.
    // The release has to reverse both and restore the icon's position within the row, since a
    // position is relative to the parent.
    EXPECT_EQ(row->getIcon()->getParent(), screen) << "the icon flies above the lists";
    EXPECT_NE(row->getChildByTag(CLoadoutRow::kTagGhost), nullptr);
    // The way is split into ten equal parts, t running from 0.1 to 1.0, with a frame of 1/60 s
    // after each move so that the screen updates while the icon is in flight.
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        engine::testing::move(itemIcon(2) + (kItemSlot - itemIcon(2)) * t);
        engine::testing::step(1.0 / 60.0);
    }
    engine::testing::release(kItemSlot);
    EXPECT_EQ(player()->getEquipItem(), 11u);
    EXPECT_EQ(row->getIcon()->getParent(), row);
    EXPECT_EQ(row->getIcon()->getPosition(), engine::Point(CLoadoutRow::kIconX, CLoadoutRow::kIconY));
    EXPECT_EQ(row->getChildByTag(CLoadoutRow::kTagGhost), nullptr);

    dragFromTo(itemIcon(1), engine::Point(700.0f, 400.0f));
    EXPECT_EQ(player()->getEquipItem(), 11u) << "a drop beside the slot changes nothing";
}

TEST_F(ItemSelectTest, PetTapsFillTheFirstOpenEmptySlotOrSayWhyNot) {
    struct Case {
        const char* name;
        unsigned finished;
        std::array<unsigned, 2> before;
        unsigned row;
        std::array<unsigned, 2> after;
        const char* tip;
    };
    // The row number is also the pet number in these cases. Row 1 offers pet 1, which is owned,
    // and row 3 offers pet 3, which is not among the owned pets 1 and 2, so that tap leaves both
    // slots empty.
    const Case cases[] = {
        {"slot 1 empty, slot 2 locked", 10, {0, 0}, 1, {1, 0}, nullptr},
        {"slot 1 taken, slot 2 locked", 10, {2, 0}, 1, {2, 0}, "无空余的宠物槽位"},
        {"slot 1 taken, slot 2 open", 20, {2, 0}, 1, {2, 1}, nullptr},
        {"already equipped", 20, {0, 1}, 1, {0, 1}, "您已经装备了该宠物"},
        {"not bought", 20, {0, 0}, 3, {0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CItemSelectMain* screen = enterItems([&c](CPlayer& p) {
            seasoned(p, c.finished);
            pets(p, {1, 2});
            p.setEquipSpider(1, c.before[0], false);
            p.setEquipSpider(2, c.before[1], false);
        });
        ASSERT_NE(screen, nullptr);
        tapAt(petIcon(c.row));
        EXPECT_EQ(equippedPets(), c.after);
        // A null tip means that the case makes no claim about the tip, not that the screen must
        // stay silent.
        if (c.tip != nullptr) {
            EXPECT_TRUE(tipShown(c.tip));
        }
    }
}

TEST_F(ItemSelectTest, APetDroppedOnTheOtherSlotLeavesItsOldOne) {
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        pets(p, {1, 2});
        p.setEquipSpider(2, 2, false);
    });
    ASSERT_NE(screen, nullptr);
    // Pet 2 starts in slot 2, and dropping its row icon on slot 1 gives {2, 0}, since one pet may
    // not fill both slots. The next drop puts pet 1 over it and pet 2 leaves the loadout
    // altogether, unlike a drag between slots, which would swap them.
    dragFromTo(petIcon(2), kPetSlots[0]);
    EXPECT_EQ(equippedPets(), (std::array<unsigned, 2>{2, 0}));
    dragFromTo(petIcon(1), kPetSlots[0]);
    EXPECT_EQ(equippedPets(), (std::array<unsigned, 2>{1, 0})) << "a pet there is replaced";
}

TEST_F(ItemSelectTest, StartGoesIntoTheBattleAndBackToTheSkillLoadout) {
    struct Case {
        engine::Point button;
        std::int32_t scene;
    };
    // The screen is entered again for the second button, because the first tap has already left it
    // for the battle.
    for (const Case& c : {Case{kStartButton, E_SCENE_GAME}, Case{kBackButton, E_SCENE_SKILL_SELECT}}) {
        CItemSelectMain* screen = enterItems([](CPlayer& p) { seasoned(p, 0); });
        ASSERT_NE(screen, nullptr);
        // The size check guards the frames[0] below. The casts on the tagged children are
        // unchecked, so these tags must stay on CKXButton nodes.
        const std::vector<CBattleReadyBG*> frames = frame_test::childrenOf<CBattleReadyBG>(screen);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frameOf(static_cast<CKXButton*>(frames[0]->getChildByTag(CBattleReadyBG::kTagNextButton))),
                  "Start_cn.png");
        EXPECT_EQ(frameOf(static_cast<CKXButton*>(frames[0]->getChildByTag(CBattleReadyBG::kTagBackButton))),
                  "Back_cn.png");
        const std::size_t mark = audioMark();
        tapAt(c.button);
        EXPECT_TRUE(wentTo(c.scene));
        EXPECT_EQ(plays(kClick, mark), 1);
    }
}

}  // namespace
}  // namespace item_select_test
