/*
 * Checks purchases on the item loadout screen, from the tap on a row's button to the state of the
 * profile afterwards. The purchase table pairs a profile with the dialog it should open and the
 * outcome it should leave, and a single loop plays each entry on a freshly entered screen. Two
 * more tests cover what the follower offer displays and confirmations that have nothing to sell.
 * The second fixture does the same for pet upgrades, which go through their own popup. Nearly all
 * prices are tested at the exact amount and one unit below it, so changing a price means changing
 * purse, dialog text and leftover money together.
 */
#include "ItemSelectFixture.h"

#include "menus/CBuyTip.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/CIntensifyTip.h"
#include "widgets/CKXJumpButton.h"

#include <gtest/gtest.h>

namespace item_select_test {
namespace {

using ItemBuyTest = ItemSelectFixture;

// Finds the label by tag and casts without a check, so the tag must belong to a label that is a
// direct child of the dialog.
CKXLabelTTF* dialogLabel(const CItemSelectMain* screen, int tag) {
    return static_cast<CKXLabelTTF*>(screen->getBuyTip()->getChildByTag(tag));
}

// How the buy dialog of a purchase opens and reads, and the button pressed.
struct Dialog {
    // Opens the dialog (a row's button).
    std::function<void(CItemSelectMain*)> open;
    // The main text shown, null when no dialog is expected, and whether the
    // two-price layout is used.
    const char* text;
    bool twoPrices;
    // Pressed only when a dialog text is expected, so an entry with a null text carries a point
    // that goes unused.
    engine::Point press;
    // Reads what the purchase is about: uses, followers, the pet's state.
    std::function<unsigned()> stock;
};

// What the profile holds after a purchase.
struct Outcome {
    // Compared with what Dialog::stock reads, so it is in that reader's unit: a number of uses, a
    // number of followers, or 1 and 0 for a pet bought or not.
    unsigned stock;
    // The currencies: gold, cakes, diamonds.
    std::array<unsigned, 3> money;
    // Decides whether the purchase sound must have played exactly once or not at all.
    bool bought;
    // Null skips the tip check; it does not assert that no tip appeared.
    const char* tip;
    bool shop;
};

// One purchase through the buy dialog: the profile, the dialog and what it leaves.
struct Purchase {
    const char* name;
    // Runs inside enterItems, before the loadout is entered, so the rows are built from these
    // values.
    std::function<void(CPlayer&)> profile;
    Dialog dialog;
    Outcome after;
    // Whether the purchase is the pet's, which scores and meets an achievement.
    bool pet = false;
};

unsigned uses9() {
    return CPlayer::Instance()->getItemUseNums(9);
}
unsigned followers1() {
    return CPlayer::Instance()->getSpiderFollowersNums(1);
}
// Turns the yes or no of ownership into 1 or 0, so that a pet fits the same stock reader as uses
// and followers.
unsigned pet2Bought() {
    return CPlayer::Instance()->isSpiderCanUse(2) ? 1 : 0;
}

// tapWidget also advances kPopSeconds, so the dialog has finished its pop before the test reads or
// presses it.
void tapItemBuy(CItemSelectMain* screen) {
    ItemSelectFixture::tapWidget(ItemSelectFixture::itemRow(screen, 9)->getBuyButton());
}
void tapPetBuy(CItemSelectMain* screen) {
    ItemSelectFixture::tapWidget(ItemSelectFixture::petRow(screen, 2)->getBuyButton());
}
void tapFollowers(CItemSelectMain* screen) {
    ItemSelectFixture::tapWidget(ItemSelectFixture::petRow(screen, 1)->getFollowerButton());
}

std::function<void(CPlayer&)> withItem(unsigned uses, unsigned gold) {
    return [uses, gold](CPlayer& p) {
        ItemSelectFixture::seasoned(p, 20);
        ItemSelectFixture::owns(p, 9, uses);
        ItemSelectFixture::money(p, gold, 0, 0);
    };
}
// Only pet 1 is bought, which leaves pet 2 for sale. Gold and cakes are zero, so diamonds alone
// decide the purchase.
std::function<void(CPlayer&)> withPetOnSale(unsigned diamonds) {
    return [diamonds](CPlayer& p) {
        ItemSelectFixture::seasoned(p, 20);
        ItemSelectFixture::pets(p, {1});
        ItemSelectFixture::money(p, 0, 0, diamonds);
    };
}
// Followers belong to pet 1, so that pet is bought here as well. Both currencies are parameters
// because a follower can be offered for either.
std::function<void(CPlayer&)> withFollowers(unsigned owned, unsigned cakes, unsigned diamonds) {
    return [owned, cakes, diamonds](CPlayer& p) {
        ItemSelectFixture::seasoned(p, 20);
        ItemSelectFixture::pets(p, {1});
        p.setSpiderFollowersNums(1, owned, false);
        ItemSelectFixture::money(p, 0, cakes, diamonds);
    };
}

std::vector<Purchase> purchases() {
    const Dialog item{tapItemBuy, "消耗2000金币购买该道具?", false, kConfirmOK, uses9};
    Dialog lateItem = item;
    // Opens the dialog through the screen instead of the row, whose buy button is not there to tap
    // once the uses are at their maximum. It has to advance the pop time itself, which tapWidget
    // does for the other openers.
    lateItem.open = [](CItemSelectMain* s) {
        s->openBuyTip(CItemSelectMain::kBuyItemUses, 9);
        engine::testing::advance(kPopSeconds);
    };
    const Dialog pet{tapPetBuy, "消耗25钻石购买该宠物?", false, kConfirmOK, pet2Bought};
    // With three followers owned the offer has one price, so it uses the plain layout and
    // kConfirmOK; the two-price offers are answered at kDiamondOK or kCakeOK.
    const Dialog lastFollower{tapFollowers, "消耗20钻石买该只小蜘蛛", false, kConfirmOK, followers1};
    // The null text means the tap must leave the dialog closed and show only a tip.
    const Dialog noFollower{tapFollowers, nullptr, false, kConfirmOK, followers1};
    const Dialog followerForDiamonds{tapFollowers, "买该只小蜘蛛需要", true, kDiamondOK, followers1};
    const Dialog followerForCakes{tapFollowers, "买该只小蜘蛛需要", true, kCakeOK, followers1};
    std::vector<Purchase> cases = {
        {"item 9: the fifth use for exactly its gold",
         withItem(4, 2000),
         item,
         {5, {0, 0, 0}, true, "购买成功", false}},
        {"item 9 one gold short", withItem(3, 1999), item, {3, {1999, 0, 0}, false, "您的金币不足", true}},
        {"item 9 at five uses: a late confirmation sells nothing",
         withItem(5, 5000),
         lateItem,
         {5, {5000, 0, 0}, false, nullptr, false}},
        {"pet 2 for exactly its diamonds", withPetOnSale(25), pet, {1, {0, 0, 0}, true, "购买成功", false}, true},
        {"pet 2 one diamond short", withPetOnSale(24), pet, {0, {0, 0, 24}, false, "您的钻石不足", true}},
        {"the fourth follower has only a diamond price",
         withFollowers(3, 9999, 20),
         lastFollower,
         {4, {0, 9999, 0}, true, "购买成功", false}},
        {"no dialog with four followers",
         withFollowers(4, 9999, 99),
         noFollower,
         {4, {0, 9999, 99}, false, "它一气之下，结扎啦！", false}},
        {"a follower one diamond short",
         withFollowers(0, 0, 4),
         followerForDiamonds,
         {0, {0, 0, 4}, false, "您的钻石不足", true}},
        {"a follower one cake short",
         withFollowers(0, 749, 0),
         followerForCakes,
         {0, {0, 749, 0}, false, "您的奶酪不足", true}},
    };
    // Both prices grow with the followers already owned: 5 diamonds or 750 cakes times owned + 1.
    // With two owned, the third costs 15 diamonds or 2250 cakes.
    const unsigned diamonds[] = {5, 10, 15};
    const unsigned cakes[] = {750, 1500, 2250};
    for (unsigned owned = 0; owned < 3; ++owned) {
        // One outcome serves both currencies, since each purse holds only the exact price in one
        // of them and ends at zero everywhere.
        const Outcome bought{owned + 1, {0, 0, 0}, true, "购买成功", false};
        cases.push_back({"a follower for exactly its diamonds", withFollowers(owned, 0, diamonds[owned]),
                         followerForDiamonds, bought});
        cases.push_back(
            {"a follower for exactly its cakes", withFollowers(owned, cakes[owned], 0), followerForCakes, bought});
    }
    return cases;
}

TEST_F(ItemBuyTest, EveryPurchaseOfTheBuyDialogPaysOnceOrRefusesWithTheShop) {
    for (const Purchase& c : purchases()) {
        SCOPED_TRACE(c.name);
        CItemSelectMain* screen = enterItems(c.profile);
        ASSERT_NE(screen, nullptr);
        // Score and audio mark are taken before the dialog opens, so the later checks measure this
        // purchase alone and not the entries before it.
        const unsigned score = player()->getGameScore();
        const std::size_t mark = audioMark();
        c.dialog.open(screen);
        CBuyTip* dialog = screen->getBuyTip();
        // A fatal check, because the press below would otherwise land on whatever lies under a
        // missing dialog. Its failure ends the whole test, including the remaining entries.
        ASSERT_EQ(dialog->isVisible(), c.dialog.text != nullptr);
        if (c.dialog.text != nullptr) {
            EXPECT_EQ(text(dialogLabel(screen, CBuyTip::kTagMainLabel)), c.dialog.text);
            EXPECT_EQ(dialog->getChildByTag(CBuyTip::kTagSecondOKButton)->isVisible(), c.dialog.twoPrices);
            tapAt(c.dialog.press);
        }
        EXPECT_FALSE(dialog->isVisible()) << "the dialog closes after every answer";
        EXPECT_EQ(c.dialog.stock(), c.after.stock);
        EXPECT_EQ(player()->getGold(), c.after.money[0]);
        EXPECT_EQ(player()->getCake(), c.after.money[1]);
        EXPECT_EQ(player()->getDiamond(), c.after.money[2]);
        EXPECT_EQ(plays(kPurchaseSound, mark), c.after.bought ? 1 : 0);
        if (c.after.tip != nullptr) {
            EXPECT_TRUE(tipShown(c.after.tip)) << c.after.tip;
        }
        EXPECT_EQ(shopShown(), c.after.shop);
        // Called after every entry, whether or not the shop was expected, so that the next one
        // starts from the loadout.
        closeShop();
        if (c.pet) {
            EXPECT_EQ(player()->getGameScore(), score + 50);
            EXPECT_EQ(player()->getAchieveState(20), 1u);
            EXPECT_FALSE(screen->getAwardLayer()->getChildren().empty()) << "the award popup shows";
        }
    }
}

TEST_F(ItemBuyTest, TheFollowerOfferShowsThePetAndBothPrices) {
    // One follower owned makes this the second one's offer, hence 10 diamonds or 1500 cakes. The
    // purse is empty, which must not keep the offer from being displayed.
    CItemSelectMain* screen = enterItems(withFollowers(1, 0, 0));
    ASSERT_NE(screen, nullptr);
    tapFollowers(screen);
    EXPECT_EQ(text(dialogLabel(screen, CBuyTip::kTagFirstPriceLabel)), "10");
    EXPECT_EQ(text(dialogLabel(screen, CBuyTip::kTagSecondPriceLabel)), "1500");
    EXPECT_EQ(text(dialogLabel(screen, CBuyTip::kTagExtraLabel)), "小蜘蛛一样拥有攻击苍蝇的天性哦");
    EXPECT_TRUE(dialogLabel(screen, CBuyTip::kTagExtraLabel)->isVisible());
    auto* picture = static_cast<engine::Sprite*>(screen->getBuyTip()->getChildByTag(CBuyTip::kTagPicture));
    EXPECT_EQ(frameOf(picture), "Spider_1_7.png");
    EXPECT_FLOAT_EQ(picture->getScale(), 0.6f);
    const std::size_t mark = audioMark();
    // This point lies below both price buttons, at heights 360 and 290. The tap must close the
    // dialog with one click sound and leave the single follower as it was.
    tapAt(engine::Point(480.0f, 230.0f));
    EXPECT_FALSE(screen->getBuyTip()->isVisible());
    EXPECT_EQ(plays(kClick, mark), 1);
    EXPECT_EQ(followers1(), 1u);
}

TEST_F(ItemBuyTest, ConfirmationsOfNothingToSellBuyNothing) {
    CItemSelectMain* screen = enterItems([](CPlayer& p) {
        seasoned(p, 20);
        pets(p, {1, 2});
        p.setSpiderFollowersNums(1, 3, false);
        owns(p, 10, 0);
        // Every currency is plentiful, so a purse left untouched cannot be explained by a lack of
        // money.
        money(p, 99999, 99999, 999);
    });
    ASSERT_NE(screen, nullptr);
    struct Case {
        const char* name;
        unsigned mode;
        unsigned id;
        engine::Point press;
    };
    const Case cases[] = {{"a pet already bought", CItemSelectMain::kBuyPet, 2, kConfirmOK},
                          {"uses of a charged item", CItemSelectMain::kBuyItemUses, 10, kConfirmOK}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Goes straight to the screen because the rows offer no buy button for a pet already
        // bought or for a charged item.
        screen->openBuyTip(c.mode, c.id);
        engine::testing::advance(kPopSeconds);
        tapAt(c.press);
    }
    screen->openBuyTip(CItemSelectMain::kBuyFollower, 1);
    engine::testing::advance(kPopSeconds);
    // Calls the second OK handler directly, as the one-price dialog for the fourth follower has no
    // cake button to tap. The cake total below proves that nothing was charged.
    screen->OnOKBtn2Clicked(nullptr);
    EXPECT_EQ(followers1(), 3u) << "the fourth follower has no cake price";
    // These totals are read once, after all three attempts, so a charge made by any of them shows
    // up here.
    EXPECT_EQ(player()->getItemUseNums(10), 0u);
    EXPECT_EQ(player()->getGold(), 99999u);
    EXPECT_EQ(player()->getCake(), 99999u);
    EXPECT_EQ(player()->getDiamond(), 999u);
}

// The pet upgrade popup opened from a pet row's level-up button.
class PetUpgradeTest : public ItemSelectFixture {
protected:
    static CItemSelectMain* enterWithPet4(unsigned level, unsigned cakes) {
        return enterItems([level, cakes](CPlayer& p) {
            seasoned(p, 20);
            pets(p, {4});
            p.setSpiderIntensifyLv(4, level, false);
            money(p, 0, cakes, 0);
        });
    }
    static void openFromRow(CItemSelectMain* screen) {
        // The top of the list shows pets 1 to 3, so it is scrolled to its end before the tap;
        // otherwise the row of pet 4 would not be in reach.
        screen->getSpiderList()->setScrollPercent(1.0f);
        tapWidget(petRow(screen, 4)->getLvUpButton());
    }
};

TEST_F(PetUpgradeTest, ALevelCostsItsCakesAndScoresFiveTimesPetAndLevel) {
    // Exactly the price of the first level. The purse ends at 0 and the row then asks 280 for the
    // second.
    CItemSelectMain* screen = enterWithPet4(0, 140);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(text(petRow(screen, 4)->getPrice()), "140");
    openFromRow(screen);
    CIntensifyTip* popup = screen->getIntensifyTip();
    ASSERT_TRUE(popup->isVisible());
    EXPECT_EQ(text(popup->getPrice()), "140");
    const unsigned score = player()->getGameScore();
    tapAt(worldPlace(popup->getLvUpButton()));
    EXPECT_EQ(player()->getSpiderIntensifyLv(4), 1u);
    EXPECT_EQ(player()->getCake(), 0u);
    // Pet 4 reaching level 1 scores 5 * 4 * 1 = 20.
    EXPECT_EQ(player()->getGameScore(), score + 20);
    EXPECT_TRUE(tipShown("强化成功"));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(text(petRow(screen, 4)->getPrice()), "280") << "the row follows the new level";
}

TEST_F(PetUpgradeTest, ACakeShortOpensTheShopAndBuysNothing) {
    CItemSelectMain* screen = enterWithPet4(0, 139);
    ASSERT_NE(screen, nullptr);
    openFromRow(screen);
    tapAt(worldPlace(screen->getIntensifyTip()->getLvUpButton()));
    EXPECT_EQ(player()->getSpiderIntensifyLv(4), 0u);
    EXPECT_EQ(player()->getCake(), 139u);
    // This tip words the shortage differently from the follower dialog, although both spend the
    // same getCake amount.
    EXPECT_TRUE(tipShown("您的蛋糕不足"));
    EXPECT_TRUE(shopShown());
}

TEST_F(PetUpgradeTest, APetAtItsTopOrNotBoughtIsNotUpgraded) {
    struct Case {
        const char* name;
        unsigned pet;
        unsigned level;
    };
    // Pet 4 is bought at level 30 in both cases; pet 3 is the one not bought and must stay at
    // level 0. The ample cakes rule out a refusal over money.
    for (const Case& c : {Case{"at its top level", 4, 30}, Case{"not bought", 3, 0}}) {
        SCOPED_TRACE(c.name);
        CItemSelectMain* screen = enterWithPet4(30, 99999);
        ASSERT_NE(screen, nullptr);
        // Opens the popup without the row, since a row at its top level or not yet bought shows no
        // level-up button.
        screen->openSpiderIntensify(c.pet);
        engine::testing::advance(kPopSeconds);
        tapAt(worldPlace(screen->getIntensifyTip()->getLvUpButton()));
        EXPECT_EQ(player()->getSpiderIntensifyLv(c.pet), c.level);
        EXPECT_EQ(player()->getCake(), 99999u);
    }
}

}  // namespace
}  // namespace item_select_test
