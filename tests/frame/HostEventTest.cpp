/*
 * Plays the host's side of the bridge: named events go in through HostBridge::deliver, and the
 * tests look at the player's balances, the store's flushes, the quit flag and the events sent
 * back. The fixture starts the game and leaves it on the logo, so a test that needs a loaded game
 * calls finishLoading first. The records of sent events and flushes keep growing within a test, so
 * results are measured as differences from a snapshot. The last test goes the other way and turns
 * ids and numbers into events for the host.
 */
#include "FrameTestSupport.h"

#include "data/CStaticDB.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/testing/Harness.h"
#include "frame/AppDelegate.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameEventBridge.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using HostEvent = std::pair<std::string, std::string>;

// The three balances, gold, cakes and diamonds.
struct Balances {
    unsigned gold;
    unsigned cakes;
    unsigned diamonds;
    // Lets a whole set be compared in one EXPECT_EQ.
    bool operator==(const Balances&) const = default;
};

// A copy, not a view: it keeps the values of its moment while later events change the player.
Balances balances() {
    const CPlayer* player = CPlayer::Instance();
    return {player->getGold(), player->getCake(), player->getDiamond()};
}

class HostEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        ASSERT_TRUE(harness_.launch(new AppDelegate()));
    }
    void TearDown() override { engine::testing::resetAll(); }

    // Plays start-up to the end of the loading scene and the title screen's fade-in.
    static void finishLoading() { engine::testing::steps(120 + 59 + 31); }

    // The events sent to the host since `from`.
    static std::vector<HostEvent> sentSince(std::size_t from) {
        // `from` must not exceed the current count, or the range would start past the end. The
        // cast makes the offset signed, as iterator arithmetic expects.
        const auto& all = engine::testing::hostEvents();
        return {all.begin() + static_cast<std::ptrdiff_t>(from), all.end()};
    }

    engine::testing::Harness harness_;
};

TEST_F(HostEventTest, CompletedPurchaseCreditsThePackFlushedAndReportsItOnce) {
    finishLoading();
    struct Pack {
        const char* event;
        Balances credit;
        HostEvent report;
    };
    // A credit lists gold, cakes, diamonds, so {0, 0, 4} is four diamonds. Events 1 to 3 sell
    // diamonds, 4 to 6 gold and 7 to 9 cakes; the report pairs an event name with its text.
    const Pack packs[] = {
        {"PePayEvent_1", {0, 0, 4}, {"Pay_Diamond_2", "Diamond钻石2块"}},
        {"PePayEvent_2", {0, 0, 11}, {"Pay_Diamond_5", "Diamond钻石5块"}},
        {"PePayEvent_3", {0, 0, 24}, {"Pay_Diamond_10", "Diamond钻石10块"}},
        {"PePayEvent_4", {12000, 0, 0}, {"Pay_Gold_2", "Gold金币2块"}},
        {"PePayEvent_5", {31500, 0, 0}, {"Pay_Gold_5", "Gold金币5块"}},
        {"PePayEvent_6", {66000, 0, 0}, {"Pay_Gold_10", "Gold金币10块"}},
        {"PePayEvent_7", {0, 500, 0}, {"Pay_Cheese_2", "Cake奶酪2块"}},
        {"PePayEvent_8", {0, 1300, 0}, {"Pay_Cheese_5", "Cake奶酪5块"}},
        {"PePayEvent_9", {0, 2750, 0}, {"Pay_Cheese_10", "Cake奶酪10块"}},
    };
    for (const Pack& pack : packs) {
        // Taken anew for each pack because credits add up: after the first two packs the player
        // has 15 more diamonds, and only the difference tells 4 from 11.
        const Balances before = balances();
        const std::size_t sent = engine::testing::hostEvents().size();
        const std::size_t flushes = engine::testing::storeFlushes().size();
        // The value a purchase event carries has no effect.
        engine::HostBridge::deliver(pack.event, "999");
        const Balances after = balances();
        EXPECT_EQ(after.gold - before.gold, pack.credit.gold) << pack.event;
        EXPECT_EQ(after.cakes - before.cakes, pack.credit.cakes) << pack.event;
        EXPECT_EQ(after.diamonds - before.diamonds, pack.credit.diamonds) << pack.event;
        EXPECT_GT(engine::testing::storeFlushes().size(), flushes) << pack.event;
        // Comparing the whole list catches a second report as well as a wrong one.
        EXPECT_EQ(sentSince(sent), std::vector<HostEvent>{pack.report}) << pack.event;
    }
}

TEST_F(HostEventTest, PurchaseCreditsMatchTheShopTablesPacks) {
    finishLoading();
    // Loading comes first because start-up builds the database that m_pThis leads to.
    const auto shop = CStaticDB::m_pThis->getShopDB();
    ASSERT_EQ(shop.size(), 9u);
    for (std::size_t i = 0; i < shop.size(); ++i) {
        const std::string event = "PePayEvent_" + std::to_string(i + 1);
        const Balances before = balances();
        engine::HostBridge::deliver(event.c_str(), "");
        const Balances after = balances();
        // Indexed by the shop's currency number: 1 is gold, 2 cakes and 3 diamonds, with slot 0 as
        // filler. The two assertions below keep the index inside the array.
        const unsigned credited[] = {0, after.gold - before.gold, after.cakes - before.cakes,
                                     after.diamonds - before.diamonds};
        ASSERT_GE(shop[i].currency, 1u);
        ASSERT_LE(shop[i].currency, 3u);
        EXPECT_EQ(credited[shop[i].currency], shop[i].amount) << event;
        // The reported price is the pack's: "..._2", "..._5" or "..._10".
        const std::string& reported = engine::testing::hostEvents().back().first;
        EXPECT_EQ(reported.substr(reported.rfind('_') + 1), std::to_string(shop[i].price)) << event;
    }
}

TEST_F(HostEventTest, EventsThatChangeNothing) {
    finishLoading();
    const Balances before = balances();
    const std::size_t sent = engine::testing::hostEvents().size();
    const std::size_t flushes = engine::testing::storeFlushes().size();
    // Among these are near misses of real names: numbers on either side of 1 to 9, a trailing
    // space, and gameexit in lower case. PeSharePrice is a real event but has no pending share to
    // pay.
    const char* names[] = {"PeWifiEvent",   "PeGPUInfoEnd",  "PeGameResume",
                           "PeSharePrice",  "gameexit",      "PePayEvent_0",
                           "PePayEvent_10", "PePayEvent_1 ", ""};
    for (const char* name : names) {
        engine::HostBridge::deliver(name, "x");
    }
    // Null texts are dropped by the bridge and by the game's entry alike.
    engine::HostBridge::deliver(nullptr, "x");
    ReEventMsg("PePayEvent_1", nullptr);
    ReEventMsg(nullptr, nullptr);
    // Gives an effect that waits for the next frame time to show before the checks.
    engine::testing::step();
    EXPECT_EQ(balances(), before);
    EXPECT_EQ(engine::testing::hostEvents().size(), sent);
    EXPECT_EQ(engine::testing::storeFlushes().size(), flushes);
    EXPECT_FALSE(engine::Director::getInstance()->isEnded());
    EXPECT_FALSE(g_IsOpenExitTip);
}

TEST_F(HostEventTest, QuitRequestWithoutADialogToOpenLeavesTheFlagClear) {
    // On the logo there is no overlay at all; later the overlay's dialog cannot be
    // built. Either way no dialog is on screen.
    engine::HostBridge::deliver("GameExit", "");
    EXPECT_FALSE(g_IsOpenExitTip);
    finishLoading();
    CStateCenter* overlay = CGameManager::Instance()->getStateCenter();
    ASSERT_NE(overlay, nullptr);
    const std::size_t children = overlay->getChildrenCount();
    // Kept so the creator can be put back afterwards: the hook is set on the class, not on an
    // object of this test.
    const OverlayPopupCreator maker = CGameHooks::exitDialogCreator();
    CGameHooks::setExitDialogCreator([]() -> CKXUpdateLayer* { return nullptr; });
    engine::HostBridge::deliver("GameExit", "");
    engine::HostBridge::deliver("GameExit", "");
    CGameHooks::setExitDialogCreator(maker);
    EXPECT_FALSE(g_IsOpenExitTip);
    EXPECT_EQ(overlay->getChildrenCount(), children);
}

TEST_F(HostEventTest, PendingSharePaysOnceAndMarksTheAchievementShared) {
    finishLoading();
    // The pending share lives in these two globals. Paying sets both to 0, and with gold at 0 a
    // repeated event has nothing to pay.
    g_iShareAchieveId = 5;
    g_iShareAchieveGold = 300;
    const unsigned gold = CPlayer::Instance()->getGold();
    engine::HostBridge::deliver("PeSharePrice", "");
    EXPECT_EQ(CPlayer::Instance()->getGold(), gold + 300);
    EXPECT_TRUE(CPlayer::Instance()->isShareAchievemet(5));
    EXPECT_EQ(g_iShareAchieveId, 0u);
    EXPECT_EQ(g_iShareAchieveGold, 0u);
    engine::HostBridge::deliver("PeSharePrice", "");
    EXPECT_EQ(CPlayer::Instance()->getGold(), gold + 300) << "a repeated event pays nothing";

    // A share without gold pays nothing and marks nothing.
    g_iShareAchieveId = 6;
    g_iShareAchieveGold = 0;
    engine::HostBridge::deliver("PeSharePrice", "");
    EXPECT_EQ(CPlayer::Instance()->getGold(), gold + 300);
    EXPECT_FALSE(CPlayer::Instance()->isShareAchievemet(6));
}

TEST_F(HostEventTest, GameEndEndsTheDirector) {
    engine::HostBridge::deliver("PeGameEnd", "");
    engine::testing::step();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

TEST(StatisticsEvents, IdsAndNumbersGiveTheirNamedEvents) {
    // No game is launched here: a reset engine is enough for the manager to turn ids into events.
    engine::testing::resetAll();
    struct Case {
        std::uint32_t id;
        std::uint32_t number;
        std::optional<HostEvent> sent;
    };
    // For ids 0 and 1 the name carries the number rounded up to a multiple of ten, with 0 counted
    // as 10, while the text keeps the number itself: 11 gives Classsic_20, 95 gives Classsic_100
    // and 101 gives nothing. Payment ids accept set numbers: id 4 takes 2 and turns down 5. Id 15
    // sends its event for 12345 without the number in it.
    const Case cases[] = {
        {0, 0, HostEvent{"Classsic_10", "第0关通过"}},
        {0, 10, HostEvent{"Classsic_10", "第10关通过"}},
        {0, 11, HostEvent{"Classsic_20", "第11关通过"}},
        {0, 95, HostEvent{"Classsic_100", "第95关通过"}},
        {0, 100, HostEvent{"Classsic_100", "第100关通过"}},
        {0, 101, std::nullopt},
        {1, 0, HostEvent{"Achieves_10", "第0个成就"}},
        {1, 41, HostEvent{"Achieves_50", "第41个成就"}},
        {1, 102, std::nullopt},
        {2, 10, HostEvent{"Pay_Num", "支付10块"}},
        {2, 3, std::nullopt},
        {3, 5, HostEvent{"Pay_Currency", "Gold金币5块"}},
        {4, 2, HostEvent{"Pay_Gold_2", "Gold金币2块"}},
        {4, 5, std::nullopt},
        {6, 10, HostEvent{"Pay_Gold_10", "Gold金币10块"}},
        {7, 2, HostEvent{"Pay_Currency", "Cake奶酪2块"}},
        {9, 5, HostEvent{"Pay_Cheese_5", "Cake奶酪5块"}},
        {10, 2, std::nullopt},
        {11, 10, HostEvent{"Pay_Currency", "Diamond钻石10块"}},
        {11, 0, std::nullopt},
        {12, 2, HostEvent{"Pay_Diamond_2", "Diamond钻石2块"}},
        {14, 10, HostEvent{"Pay_Diamond_10", "Diamond钻石10块"}},
        {15, 12345, HostEvent{"Item", "钻石使用道具次数"}},
        {16, 2, std::nullopt},
    };
    CGameManager* manager = CGameManager::Instance();
    for (const Case& c : cases) {
        const std::size_t before = engine::testing::hostEvents().size();
        manager->setEventMsg(c.id, "", c.number);
        const auto& events = engine::testing::hostEvents();
        // An empty optional must not be dereferenced, so the cases that send nothing end here.
        if (!c.sent) {
            EXPECT_EQ(events.size(), before) << "id " << c.id << " n " << c.number;
            continue;
        }
        // Stops before back() could read an older event.
        ASSERT_EQ(events.size(), before + 1) << "id " << c.id << " n " << c.number;
        EXPECT_EQ(events.back(), *c.sent) << "id " << c.id << " n " << c.number;
    }
    engine::testing::resetAll();
}

}  // namespace
