// Purchases and shares the host reports while the game is still starting: they
// wait for the loading scene to load the profile and are credited right after, or,
// when the host ends the game first, are credited on the stored profile at the end.

#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/testing/Harness.h"
#include "frame/AppDelegate.h"
#include "frame/GameEventBridge.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using HostEvent = std::pair<std::string, std::string>;

// The logo's frames, then the loading scene's database and profile steps.
constexpr int kLogoFrames = 120;
constexpr int kProfileLoadedFrame = kLogoFrames + 2;
constexpr int kLoadingFrames = kLogoFrames + 59;

struct Balances {
    unsigned gold;
    unsigned diamonds;
    bool operator==(const Balances&) const = default;
};

Balances balances() {
    const CPlayer* player = CPlayer::Instance();
    return {player->getGold(), player->getDiamond()};
}

// The purchase reports sent to the host so far, oldest first.
std::vector<HostEvent> purchaseReports() {
    std::vector<HostEvent> reports;
    for (const HostEvent& event : engine::testing::hostEvents()) {
        if (event.first.starts_with("Pay_")) {
            reports.push_back(event);
        }
    }
    return reports;
}

const std::vector<HostEvent> kBothReports = {{"Pay_Diamond_2", "Diamond钻石2块"}, {"Pay_Gold_2", "Gold金币2块"}};

class PurchaseBeforeLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        g_iShareAchieveId = 0;
        g_iShareAchieveGold = 0;
    }
    void TearDown() override { engine::testing::resetAll(); }

    // A profile of earlier runs in the settings file, holding the balances.
    static void storeProfile(const Balances& stored) {
        CPlayer* player = CPlayer::Instance();
        player->init();
        player->setGold(stored.gold, true);
        player->setDiamond(stored.diamonds, true);
        engine::testing::resetAll();
    }

    // The balances the next start reads from the settings file.
    static Balances storedBalances() {
        engine::testing::resetAll();
        CPlayer::Instance()->init();
        return balances();
    }

    // The balances a new start reads, once its loading scene has loaded the profile.
    static Balances restartedBalances(engine::testing::Harness& harness) {
        engine::testing::resetAll();
        launchTo(harness, kLoadingFrames);
        return balances();
    }

    // The game launched and played to the frame.
    static void launchTo(engine::testing::Harness& harness, int frame) {
        ASSERT_TRUE(harness.launch(new AppDelegate()));
        engine::testing::steps(frame);
    }

    // A start over the stored profile of kStored, or a fresh one, played to the frame; the
    // balances both purchases then make.
    static Balances startAndExpectBothPacks(engine::testing::Harness& harness, int frame, bool storedProfile) {
        if (storedProfile) {
            storeProfile(kStored);
        }
        launchTo(harness, frame);
        const Balances start = storedProfile ? kStored : Balances{0, 0};
        return Balances{start.gold + 12000, start.diamonds + 4};
    }

    static void deliverBothPurchases() {
        engine::HostBridge::deliver("PePayEvent_1", "");
        engine::HostBridge::deliver("PePayEvent_4", "");
    }

    static constexpr Balances kStored{5000, 100};
};

TEST_F(PurchaseBeforeLoadingTest, PurchasesAtAnyStartFrameAreCreditedOnceInOrderOverTheStoredProfile) {
    struct Case {
        int frame;
        bool storedProfile;
    };
    const Case cases[] = {
        {0, false},
        {0, true},
        {kProfileLoadedFrame - 1, true},
        {kProfileLoadedFrame, true},
        {kProfileLoadedFrame, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame << (c.storedProfile ? ", stored" : ", fresh"));
        // Each start in a folder of its own.
        engine::testing::Harness harness;
        const Balances expected = startAndExpectBothPacks(harness, c.frame, c.storedProfile);
        const bool loaded = c.frame >= kProfileLoadedFrame;
        ASSERT_EQ(CPlayer::Instance()->isInited(), loaded);

        deliverBothPurchases();
        if (!loaded) {
            EXPECT_TRUE(purchaseReports().empty()) << "reported only when credited";
            engine::testing::steps(kProfileLoadedFrame - c.frame);
        }
        EXPECT_EQ(balances(), expected) << "credited as soon as the profile is loaded";
        EXPECT_EQ(purchaseReports(), kBothReports);
        engine::testing::steps(kLoadingFrames - kProfileLoadedFrame + 5);
        EXPECT_EQ(balances(), expected) << "credited once";
        EXPECT_EQ(purchaseReports(), kBothReports);
        EXPECT_EQ(storedBalances(), expected) << "flushed";
    }
}

TEST_F(PurchaseBeforeLoadingTest, ShareBeforeLoadingPaysOnceAfterTheProfileLoads) {
    engine::testing::Harness harness;
    storeProfile({5000, 100});
    launchTo(harness, 0);
    g_iShareAchieveId = 5;
    g_iShareAchieveGold = 300;
    engine::HostBridge::deliver("PeSharePrice", "");
    engine::HostBridge::deliver("PeSharePrice", "");
    EXPECT_EQ(g_iShareAchieveId, 0u) << "the share is taken when its event arrives";
    EXPECT_EQ(g_iShareAchieveGold, 0u);
    engine::HostBridge::deliver("PePayEvent_4", "");
    engine::testing::steps(kLoadingFrames + 5);
    const Balances credited{5000 + 300 + 12000, 100};
    EXPECT_EQ(balances(), credited);
    EXPECT_TRUE(CPlayer::Instance()->isShareAchievemet(5));
    EXPECT_EQ(storedBalances(), credited) << "flushed";
    EXPECT_TRUE(CPlayer::Instance()->isShareAchievemet(5)) << "flushed";
}

TEST_F(PurchaseBeforeLoadingTest, PurchasesHeldWhenTheGameEndsBeforeLoadingAreCreditedAndStoredAtTheEnd) {
    struct Case {
        int frame;
        bool storedProfile;
        bool purchasesAfterTheEnd;
    };
    const Case cases[] = {
        {0, true, false},
        {kProfileLoadedFrame - 1, true, false},
        {0, false, false},
        {0, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "frame " << c.frame << (c.storedProfile ? ", stored" : ", fresh")
                                          << (c.purchasesAfterTheEnd ? ", purchases after the end" : ""));
        engine::testing::Harness harness;
        const Balances expected = startAndExpectBothPacks(harness, c.frame, c.storedProfile);
        if (!c.purchasesAfterTheEnd) {
            deliverBothPurchases();
        }
        engine::HostBridge::deliver("PeGameEnd", "");
        if (c.purchasesAfterTheEnd) {
            deliverBothPurchases();
        }
        EXPECT_EQ(balances(), expected);
        EXPECT_EQ(purchaseReports(), kBothReports);
        engine::testing::step();
        ASSERT_TRUE(engine::Director::getInstance()->isEnded());
        EXPECT_EQ(restartedBalances(harness), expected) << "the next start reads the credited packs";
    }
}

}  // namespace
