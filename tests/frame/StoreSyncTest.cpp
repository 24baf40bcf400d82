// Where the game waits for the store to reach the device: the host's purchases and
// shares before they are reported, going to the background and the end of the game.
// Driven through the real start-up and the host's events, on a memory store that
// notes what every sync found.

#include "base/KXSettingsStore.h"
#include "engine/Director.h"
#include "engine/HostBridge.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"
#include "engine/testing/MemoryStore.h"
#include "frame/AppDelegate.h"
#include "frame/GameEventBridge.h"
#include "profile/CPlayer.h"
#include "profile/PlayerKeys.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// What the store looked like when a sync ran.
struct SyncMark {
    // Host events sent before the sync.
    std::size_t hostEventsSent;
    // Whether every entry in memory had been saved.
    bool everythingSaved;
};

// A memory store that notes each sync and can be made to fail them.
class SyncProbeStore : public engine::testing::MemoryStore {
public:
    bool sync(const std::map<std::string, std::string>& entries) override {
        marks.push_back({engine::testing::hostEvents().size(), persisted == entries});
        MemoryStore::sync(entries);
        return !failSyncs;
    }

    std::vector<SyncMark> marks;
    bool failSyncs = false;
};

// The bridge's lines about credits the store did not sync.
std::size_t unsyncedCreditLines() {
    std::size_t count = 0;
    for (const std::string& line : engine::loggedLines()) {
        count += line.starts_with("[GameEventBridge]") && line.find("credited in memory only") != std::string::npos;
    }
    return count;
}

class StoreSyncTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        m_pStore = std::make_shared<SyncProbeStore>();
        engine::UserDefault::setBackend(m_pStore);
        ASSERT_TRUE(m_harness.launch(new AppDelegate()));
        // The logo, the loading scene and the title screen's fade-in.
        engine::testing::steps(120 + 59 + 31);
        ASSERT_TRUE(CPlayer::Instance()->isInited());
    }
    void TearDown() override { engine::testing::resetAll(); }

    // The gold a new start would read.
    unsigned persistedGold() const {
        const auto stored = m_pStore->persisted.find(PlayerKeys::kGold);
        if (stored == m_pStore->persisted.end()) {
            return 0;
        }
        return static_cast<unsigned>(std::stoi(DecryptKXBase64Key(stored->second, PlayerKeys::kGold)));
    }

    engine::testing::Harness m_harness;
    std::shared_ptr<SyncProbeStore> m_pStore;
};

TEST_F(StoreSyncTest, CreditsAreSyncedWholeBeforeTheirStatisticsEventGoesToTheHost) {
    struct Case {
        const char* event;
        std::size_t reports;
    };
    const Case cases[] = {{"PePayEvent_1", 1}, {"PePayEvent_5", 1}, {"PePayEvent_9", 1}, {"PeSharePrice", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        g_iShareAchieveId = 7;
        g_iShareAchieveGold = 250;
        const std::size_t sent = engine::testing::hostEvents().size();
        const std::size_t syncs = m_pStore->marks.size();
        engine::HostBridge::deliver(c.event, "");
        ASSERT_EQ(m_pStore->marks.size(), syncs + 1) << "one sync a credit";
        EXPECT_EQ(m_pStore->marks.back().hostEventsSent, sent) << "nothing reported before the sync";
        EXPECT_TRUE(m_pStore->marks.back().everythingSaved);
        EXPECT_EQ(engine::testing::hostEvents().size(), sent + c.reports);
    }
    EXPECT_EQ(unsyncedCreditLines(), 0u);
}

TEST_F(StoreSyncTest, CreditWhoseSyncFailsIsReportedKeptInMemoryLoggedOnceAndWrittenByTheNextFlush) {
    struct Case {
        const char* name;
        bool failSaves;
        bool failSyncs;
    };
    const Case cases[] = {{"the write fails", true, false}, {"only the sync fails", false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::clearCapturedLines();
        const unsigned gold = CPlayer::Instance()->getGold();
        const std::size_t sent = engine::testing::hostEvents().size();
        m_pStore->failSaves = c.failSaves;
        m_pStore->failSyncs = c.failSyncs;
        engine::HostBridge::deliver("PePayEvent_4", "");
        EXPECT_EQ(CPlayer::Instance()->getGold(), gold + 12000) << "credited in memory";
        ASSERT_EQ(engine::testing::hostEvents().size(), sent + 1) << "the host has taken the payment";
        EXPECT_EQ(engine::testing::hostEvents().back().first, "Pay_Gold_2");
        EXPECT_EQ(unsyncedCreditLines(), 1u);

        m_pStore->failSaves = false;
        m_pStore->failSyncs = false;
        // Any later flush, here the music switch's.
        CPlayer::Instance()->setOpenSound(true, true);
        EXPECT_EQ(persistedGold(), gold + 12000);
        EXPECT_EQ(unsyncedCreditLines(), 1u) << "logged once";
    }
}

TEST_F(StoreSyncTest, BackgroundAndTheGameEndSyncEveryValueWritten) {
    engine::Application* app = m_harness.delegate();
    engine::UserDefault::getInstance()->setStringForKey("zzAway", "unflushed");
    app->applicationDidEnterBackground();
    ASSERT_EQ(m_pStore->marks.size(), 1u);
    EXPECT_TRUE(m_pStore->marks.back().everythingSaved);
    EXPECT_EQ(m_pStore->persisted["zzAway"], "unflushed");
    app->applicationWillEnterForeground();

    engine::UserDefault::getInstance()->setStringForKey("zzEnd", "unflushed");
    engine::HostBridge::deliver("PeGameEnd", "");
    ASSERT_EQ(m_pStore->marks.size(), 2u);
    EXPECT_TRUE(m_pStore->marks.back().everythingSaved);
    EXPECT_EQ(m_pStore->persisted["zzEnd"], "unflushed");
    engine::testing::step();
    EXPECT_TRUE(engine::Director::getInstance()->isEnded());
}

}  // namespace
