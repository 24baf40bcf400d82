// The shop: its nine packs and their purchase requests, its opening and parking,
// its counters and once-a-second refresh, on a small screen in the stage map's
// slot and in a real battle, driven by the engine's clock and injected touches.

#include "../battle/BattleFixture.h"
#include "../battle/WaveTestHelpers.h"
#include "ShopScreenFixture.h"

#include "battle/ui/CDefeatedUI.h"
#include "engine/Audio.h"
#include "engine/HostBridge.h"
#include "engine/LabelTTF.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/Recorders.h"
#include "menus/CGetAchievement.h"
#include "menus/CGetAchievementLayer.h"
#include "menus/CShopResInfo.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXEffectButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"

#include <string>
#include <utility>
#include <vector>

namespace {

namespace input = engine::testing;
using frame_test::childrenOf;
using Events = std::vector<std::pair<std::string, std::string>>;

constexpr const char* kClickSound = "Music/Click.mp3";

// Counts over the whole recorded list of audio calls, so a test takes a number before the action
// and compares the difference afterwards, as the buying test does with clicks + 9.
int clickSounds() {
    int plays = 0;
    for (const engine::Audio::Call& call : input::audioCalls()) {
        plays += call.name == "playEffect" && call.file == kClickSound ? 1 : 0;
    }
    return plays;
}

std::string textOf(const CKXLabelTTF* label) {
    return label->getFrontLabel()->getString();
}

// The order is gold, cake, diamond, and the expected lists depend on it: {"0", "1300", "11"} means
// no gold, 1300 cakes and 11 diamonds.
std::vector<std::string> countersOf(const CShop* shop) {
    return {textOf(shop->getGoldLabel()), textOf(shop->getCakeLabel()), textOf(shop->getDiamondLabel())};
}

// Tests index this list by position: index 0 is the pack of PePayEvent_1 and index 4 the pack of
// PePayEvent_5, so the order of the board's children matters.
std::vector<CShopResInfo*> cellsOf(const CShop* shop) {
    return childrenOf<CShopResInfo>(shop->getBoard());
}

// Taps the middle of a cell's Buy button.
void tapBuy(const CShopResInfo* cell) {
    // The place is worked out at the moment of the tap, from the sprite inside the hopping button,
    // so it follows the button wherever the hop has taken it.
    input::tap(input::worldCentre(cell->getBuyButton()->getInnerButton()->getNormalSprite()));
    input::step();
}

class ShopTest : public ShopScreenFixture {};

TEST_F(ShopTest, NinePacksFromTheTableAtTheirGridPlacesAndEverythingParkedAboveTheScreen) {
    EXPECT_FALSE(m_pShop->isVisible());
    EXPECT_EQ(m_pShop->getZOrder(), 0);
    struct Pack {
        unsigned currency;
        unsigned amount;
        unsigned price;
        engine::Point place;
    };
    // Columns stand 274 apart (153.5, 427.5, 701.5) and rows 144 apart (351, 207, 63). Each row
    // sells one currency at the prices 2, 5 and 10.
    const Pack packs[] = {
        {3, 4, 2, {153.5f, 351}},     {3, 11, 5, {427.5f, 351}},    {3, 24, 10, {701.5f, 351}},
        {1, 12000, 2, {153.5f, 207}}, {1, 31500, 5, {427.5f, 207}}, {1, 66000, 10, {701.5f, 207}},
        {2, 500, 2, {153.5f, 63}},    {2, 1300, 5, {427.5f, 63}},   {2, 2750, 10, {701.5f, 63}},
    };
    const std::vector<CShopResInfo*> cells = cellsOf(m_pShop);
    // Must stop the test on a wrong count, since the loop below indexes the fixed array of nine
    // with the number of cells found.
    ASSERT_EQ(cells.size(), 9u);
    for (std::size_t i = 0; i < cells.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(cells[i]->getCurrency(), packs[i].currency);
        EXPECT_EQ(cells[i]->getPriceKind(), 4u);
        EXPECT_EQ(cells[i]->getAmount(), packs[i].amount);
        EXPECT_EQ(cells[i]->getPrice(), packs[i].price);
        EXPECT_EQ(cells[i]->getPosition(), packs[i].place);
        EXPECT_TRUE(cells[i]->isVisible()) << "a visible cell of the hidden shop";
    }
    // Board and frame park 500 above their open place (480, 320), while the close button parks 480
    // above its own: 1030 against 550.
    EXPECT_EQ(m_pShop->getBoard()->getPosition(), engine::Point(480, 820));
    EXPECT_EQ(m_pShop->getFrame()->getPosition(), engine::Point(480, 820));
    EXPECT_EQ(m_pShop->getCloseButton()->getPosition(), engine::Point(875, 1030));
    ASSERT_NE(m_pShop->getChildByTag(CShop::kTagBadge), nullptr);
    EXPECT_EQ(m_pShop->getChildByTag(CShop::kTagBadge)->getPosition(), engine::Point(52, 583));
    EXPECT_EQ(m_pShop->getAwardLayer()->getZOrder(), 16433);
}

TEST_F(ShopTest, TheSceneBuildsTheShopAndItsOverlayWithNoResourceMissing) {
    // Forgets misses recorded while the fixture was set up, so that the final check judges just
    // the scene change and the opening of the shop.
    engine::clearResourceMisses();
    manager()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
    input::advance(1.0);
    openShop();
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(engine::resourceMisses().empty()) << engine::resourceMisses().front().name;
}

TEST_F(ShopTest, EachBuySendsItsPackEventWithThePriceInFenAndChangesNoCurrency) {
    // Three different amounts above zero, so that a currency credited, spent or mixed up with
    // another by a purchase request would show below.
    player()->setGold(100, false);
    player()->setCake(200, false);
    player()->setDiamond(3, false);
    openShop();
    // Taken after the shop has opened, so a sound made by the opening is not counted among the
    // nine clicks.
    const int clicks = clickSounds();
    for (CShopResInfo* cell : cellsOf(m_pShop)) {
        tapBuy(cell);
    }
    // The event number is the pack's place in the table counted from 1, and the text is the price
    // times 100: a price of 2 is sent as "200", 10 as "1000".
    const Events expected{{"PePayEvent_1", "200"}, {"PePayEvent_2", "500"}, {"PePayEvent_3", "1000"},
                          {"PePayEvent_4", "200"}, {"PePayEvent_5", "500"}, {"PePayEvent_6", "1000"},
                          {"PePayEvent_7", "200"}, {"PePayEvent_8", "500"}, {"PePayEvent_9", "1000"}};
    EXPECT_EQ(engine::HostBridge::sentEvents(), expected);
    EXPECT_EQ(clickSounds(), clicks + 9);
    EXPECT_EQ(player()->getGold(), 100u);
    EXPECT_EQ(player()->getCake(), 200u);
    EXPECT_EQ(player()->getDiamond(), 3u);
    EXPECT_TRUE(m_pShop->isVisible()) << "the shop stays open";
}

TEST_F(ShopTest, APackOutsideTheTableSendsNothingAndADiamondPriceHopsOnlyWhileAffordable) {
    struct Case {
        unsigned currency;
        unsigned priceKind;
        unsigned price;
    };
    // Each case misses the table in its own way: currency 1 has no pack at price 3, no pack sells
    // currency 4, and the last one uses price kind 3 where the packs use 4.
    for (const Case& c : {Case{1, 4, 3}, Case{4, 4, 5}, Case{3, 3, 20}}) {
        CShopResInfo* cell = CShopResInfo::create(c.currency, c.priceKind, 1, c.price);
        ASSERT_NE(cell, nullptr);
        cell->setPosition(480, 320);
        m_pScreen->addChild(cell, 10);
        tapBuy(cell);
        EXPECT_TRUE(engine::HostBridge::sentEvents().empty()) << c.currency << " for " << c.price;
        // Takes the cell away before the next one is put at the same place, so that the next tap
        // reaches the new cell.
        cell->removeFromParent();
    }

    // Price kind 3 is paid in diamonds. The player has none yet, so the button starts still.
    CShopResInfo* diamondPriced = CShopResInfo::create(1, 3, 1000, 5);
    m_pScreen->addChild(diamondPriced);
    EXPECT_FALSE(diamondPriced->getBuyButton()->isJump()) << "0 of 5 diamonds";
    // Having exactly the price is enough: 5 of 5 hops and 4 of 5 does not. No frame runs between
    // the change and the check, so the cell must react to the change itself.
    player()->setDiamond(5, false);
    EXPECT_TRUE(diamondPriced->getBuyButton()->isJump());
    player()->setDiamond(4, false);
    EXPECT_FALSE(diamondPriced->getBuyButton()->isJump());
    // The player holds 4 diamonds here, fewer than the prices 5 and 10, which shows that packs of
    // kind 4 do not look at the diamonds.
    for (CShopResInfo* cell : cellsOf(m_pShop)) {
        EXPECT_TRUE(cell->getBuyButton()->isJump()) << "money packs always hop";
    }
}

TEST_F(ShopTest, OpeningSlidesInAndReopeningReplaysFromTheParkedPlacesWithOneWiggle) {
    engine::Node* badge = m_pShop->getChildByTag(CShop::kTagBadge);
    // The second round starts from wherever the first close left the parts, so a part not put
    // back, or an action left running, would show up there.
    for (int opening = 0; opening < 2; ++opening) {
        SCOPED_TRACE(opening);
        manager()->getStateCenter()->openShop();
        EXPECT_TRUE(m_pShop->isVisible());
        // Frame and close button have arrived after 0.15 s. The board needs longer because of its
        // hops and is checked at 0.5 s.
        input::advance(0.15);
        EXPECT_EQ(m_pShop->getFrame()->getPosition(), engine::Point(480, 320));
        EXPECT_EQ(m_pShop->getCloseButton()->getPosition(), engine::Point(875, 550));
        input::advance(0.35);
        EXPECT_EQ(m_pShop->getBoard()->getPosition(), engine::Point(480, 320)) << "landed after its hops";
        EXPECT_EQ(badge->getNumberOfRunningActions(), 1u) << "the wiggle restarts instead of stacking";

        input::tap(input::worldCentre(m_pShop->getCloseButton()->getSprite()));
        input::step();
        // One frame after the tap the shop is hidden and its parts are back above the screen:
        // closing has no slide of its own.
        EXPECT_FALSE(m_pShop->isVisible());
        EXPECT_EQ(m_pShop->getBoard()->getPosition(), engine::Point(480, 820));
        EXPECT_EQ(m_pShop->getFrame()->getPosition(), engine::Point(480, 820));
        EXPECT_EQ(m_pShop->getCloseButton()->getPosition(), engine::Point(875, 1030));
    }
    manager()->getStateCenter()->openShop();
    // Well inside the 0.15 s slide, so its actions are still running when the shop is hidden.
    // Unless hiding stops them, they would carry the board down again in the next half second.
    input::advance(0.05);
    m_pShop->setShow(false);
    input::advance(0.5);
    EXPECT_EQ(m_pShop->getBoard()->getPosition(), engine::Point(480, 820)) << "a slide cut short stays parked";
}

TEST_F(ShopTest, CountersShowTheShortFormOnAMessageAndTheFullNumberAfterTheRefresh) {
    // The panel's own once-a-second store would post a message after the refresh.
    m_pScreen->panel->setShow(false);
    openShop();
    player()->setGold(1234567, false);
    // Read with no time advanced, so the text comes from the gold message and not from the
    // refresh. A second later the refresh writes the same amount out in full.
    EXPECT_EQ(textOf(m_pShop->getGoldLabel()), "1.23m");
    input::advance(1.0);
    EXPECT_EQ(countersOf(m_pShop), (std::vector<std::string>{"1234567", "0", "0"}));
}

TEST_F(ShopTest, AHostReplyShowsWithinASecondAndTheRefreshJudgesAndRedrawsTheScreenBeneath) {
    openShop();
    const int infoUpdates = m_pScreen->infoUpdates;
    // Replies are delivered without a tap on Buy. Pack 8 gives 1300 cakes and pack 2 gives 11
    // diamonds, as in the table of the first test.
    engine::HostBridge::deliver("PePayEvent_8", "500");
    engine::HostBridge::deliver("PePayEvent_2", "500");
    input::advance(1.0);
    EXPECT_EQ(countersOf(m_pShop), (std::vector<std::string>{"0", "1300", "11"}));
    // A lower bound, because the screen beneath may redraw for other reasons within the same
    // second.
    EXPECT_GE(m_pScreen->infoUpdates, infoUpdates + 1);

    // Sets the lifetime total, not the gold to spend. The award must appear through the next
    // refresh, which judges the achievements.
    player()->setGoldTotal(100000000, false);
    input::advance(1.0);
    EXPECT_FALSE(childrenOf<CGetAchievement>(m_pShop->getAwardLayer()).empty()) << "lifetime gold met on the refresh";
    for (unsigned id = 26; id <= 28; ++id) {
        EXPECT_EQ(player()->getAchieveState(id), 1u) << id;
    }

    input::tap(input::worldCentre(m_pShop->getCloseButton()->getSprite()));
    input::step();
    // Read after the closing frame, so a redraw made by the close itself is already in the number
    // and the three seconds that follow must add nothing.
    const int closedAt = m_pScreen->infoUpdates;
    EXPECT_EQ(m_pScreen->listUpdates, closedAt) << "the list with the counters";
    input::advance(3.0);
    EXPECT_EQ(m_pScreen->infoUpdates, closedAt) << "a closed shop refreshes nothing";
}

}  // namespace

namespace battle_test {
namespace {

class BattleShopTest : public BattleFixture {
protected:
    // Looks the shop up afresh on each call, because a scene change or the battle's delay changes
    // the answer. Gives null when there is no overlay, or when its shop is missing or of another
    // type.
    static CShop* shop() {
        CStateCenter* overlay = manager()->getStateCenter();
        return overlay == nullptr ? nullptr : dynamic_cast<CShop*>(overlay->getShop());
    }
};

TEST_F(BattleShopTest, TheTitleAndTeamScreensHaveNoShopToOpen) {
    for (const int scene : {E_SCENE_LOGIN, E_SCENE_TEAM}) {
        SCOPED_TRACE(scene);
        manager()->runScene(scene, E_TRANSITION_CROSS_FADE);
        // Longer than the two seconds after which a battle makes its shop, so a shop made late on
        // these screens would be caught too.
        input::advance(3.0);
        ASSERT_NE(manager()->getStateCenter(), nullptr);
        // Asking for a shop that does not exist must be harmless, and must not create one.
        manager()->getStateCenter()->openShop();
        EXPECT_EQ(shop(), nullptr);
        EXPECT_TRUE(childrenOf<CShop>(manager()->getStateCenter()).empty());
    }
}

TEST_F(BattleShopTest, ABattleMakesItsShopTwoSecondsAfterItsOverlayEntersAndCloseRedrawsTheRevivePrice) {
    input::advance(1.0);
    runBattle({.stage = 3, .profile = seenEveryTutorial});
    // Together with the 0.2 s below this brackets the two-second mark: no shop at 1.9 s, a hidden
    // one at 2.1 s.
    input::advance(1.9);
    ASSERT_NE(manager()->getStateCenter(), nullptr);
    // This early request is dropped, not remembered: once the shop exists it is still hidden.
    manager()->getStateCenter()->openShop();
    EXPECT_EQ(shop(), nullptr) << "nothing to open in the battle's first 2.0 s";
    input::advance(0.2);
    ASSERT_NE(shop(), nullptr);
    EXPECT_FALSE(shop()->isVisible());

    CGameCore* core = battle();
    ASSERT_NE(core, nullptr);
    ASSERT_NE(core->m_pDefeatedUI, nullptr);
    ASSERT_FALSE(core->m_pDefeatedUI->isVisible());
    // The first label of the popup's first button. A missing child makes at() throw, which fails
    // the test instead of reading past the end.
    CKXLabelTTF* price = childrenOf<CKXLabelTTF>(childrenOf<CKXButton>(core->m_pDefeatedUI).at(0)).at(0);
    // A text that no price redraw would write, so finding "1" afterwards proves that closing the
    // shop rewrote the label.
    price->setString("stale");
    manager()->getStateCenter()->openShop();
    EXPECT_TRUE(shop()->isVisible());
    // Lets the close button slide down to its place, so that the tap lands on it inside the
    // screen.
    input::advance(0.5);
    input::tap(input::worldCentre(shop()->getCloseButton()->getSprite()));
    input::step();
    EXPECT_FALSE(shop()->isVisible());
    EXPECT_EQ(price->getFrontLabel()->getString(), "1") << "redrawn while the defeat popup is hidden";
}

}  // namespace
}  // namespace battle_test
