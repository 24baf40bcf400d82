// The store's syncs off the frame: a flush writes once and returns, the syncer makes it survive a
// power cut within half a second, flushAndSync() waits for that, and a failed sync is reported.

#include "FaultyDisk.h"
#include "StoreFiles.h"

#include "engine/StoreJournal.h"
#include "engine/testing/MemoryStore.h"

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

using engine_io_test::Entries;
using engine_io_test::FaultyDisk;

class StoreSyncTest : public engine_io_test::StoreFiles {
protected:
    void SetUp() override {
        StoreFiles::SetUp();
        engine::UserDefault::setBackend(std::make_shared<engine::StoreJournal>(harness.writablePath(), disk));
        reopen();
    }

    // A start on the system's disk, the last store and its files closed.
    static engine::UserDefault* restart() {
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setBackend(nullptr);
        return reopen();
    }

    static bool setAndFlush(const std::string& key, const std::string& value) {
        store()->setStringForKey(key, value);
        return store()->flush();
    }

    static bool setAndSync(const std::string& key, const std::string& value) {
        store()->setStringForKey(key, value);
        return store()->flushAndSync();
    }

    // Whether the condition comes true on the syncer's thread; it is given ten seconds, so that no
    // outcome depends on how fast this machine is.
    static bool eventually(const std::function<bool()>& done) {
        for (int i = 0; i < 1000 && !done(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return done();
    }

    std::shared_ptr<FaultyDisk> disk = std::make_shared<FaultyDisk>();
};

TEST_F(StoreSyncTest, FlushWritesOnceAndLeavesEverySyncToTheSyncer) {
    for (int i = 0; i < 40; ++i) {
        ASSERT_TRUE(setAndFlush("k" + std::to_string(i), "v"));
    }
    std::vector<std::string> calls{"open folder", "open settings.kvs.log"};
    calls.insert(calls.end(), 40, "write settings.kvs.log");
    EXPECT_EQ(disk->calls(), calls);

    ASSERT_TRUE(setAndSync("k0", "w"));
    EXPECT_TRUE(disk->synced(path("settings.kvs.log")));
    EXPECT_EQ(disk->calls().size(), calls.size() + 1);
    EXPECT_TRUE(logged().empty());
}

// A power cut loses nothing synced: what flushAndSync() returned for, and what the syncer synced
// on its own after a plain flush. A flush after the last sync may be lost, never half of it.
TEST_F(StoreSyncTest, PowerCutLosesNothingTheSyncerOrFlushAndSyncSynced) {
    ASSERT_TRUE(setAndFlush("a", "1"));
    ASSERT_TRUE(setAndSync("b", "2"));
    ASSERT_TRUE(setAndFlush("c", "3"));
    ASSERT_TRUE(eventually([&] { return disk->synced(path("settings.kvs.log")); }));
    ASSERT_TRUE(setAndFlush("d", "4"));
    disk->powerCut();

    const Entries found = restart()->entries();
    const Entries synced{{"a", "1"}, {"b", "2"}, {"c", "3"}};
    Entries all = synced;
    all["d"] = "4";
    EXPECT_TRUE(found == synced || found == all);
    EXPECT_TRUE(logged().empty());
}

TEST_F(StoreSyncTest, ClosingTheStoreSyncsWhatIsOwed) {
    ASSERT_TRUE(setAndFlush("a", "1"));
    engine::UserDefault::destroyInstance();
    engine::UserDefault::setBackend(nullptr);
    EXPECT_TRUE(disk->synced(path("settings.kvs.log")));
    disk->powerCut();
    EXPECT_EQ(reopen()->entries(), (Entries{{"a", "1"}}));
}

// A background sync that fails is reported by the next flush; the next flushAndSync() writes the
// whole store again, so nothing the failed sync may have lost is missing after a power cut.
TEST_F(StoreSyncTest, FailedBackgroundSyncFailsTheNextFlushAndTheStoreIsWrittenAgain) {
    disk->failSyncs(EIO);
    ASSERT_TRUE(setAndFlush("a", "1"));
    ASSERT_TRUE(eventually([&] { return disk->backgroundSyncs() > 0; }));
    const std::string line =
        "[engine] settings store write failed (sync: Input/output error); the stored files are kept";
    EXPECT_FALSE(setAndFlush("b", "2"));
    EXPECT_EQ(logged(), std::vector<std::string>{line});
    EXPECT_FALSE(setAndSync("c", "3"));
    EXPECT_EQ(logged(), (std::vector<std::string>{line, line}));

    disk->failSyncs(0);
    ASSERT_TRUE(setAndSync("d", "4"));
    const Entries all{{"a", "1"}, {"b", "2"}, {"c", "3"}, {"d", "4"}};
    EXPECT_EQ(read("settings.kvs"), snapshotOf(all));
    EXPECT_EQ(read("settings.kvs.log"), "");
    EXPECT_EQ(logged().size(), 2u);
    disk->powerCut();
    EXPECT_EQ(restart()->entries(), all);
}

// A plain flush compacts only once the log holds more than eight times as many records as the
// store has entries; flushAndSync() already past twice as many.
TEST_F(StoreSyncTest, PlainFlushCompactsPastEightTimesTheEntriesAndFlushAndSyncPastTwice) {
    for (int i = 1; i <= 8; ++i) {
        ASSERT_TRUE(setAndFlush("gold", std::to_string(i)));
    }
    EXPECT_FALSE(exists("settings.kvs"));
    ASSERT_TRUE(setAndFlush("gold", "9"));
    EXPECT_EQ(read("settings.kvs"), snapshotOf({{"gold", "9"}}));
    EXPECT_EQ(read("settings.kvs.log"), "");

    ASSERT_TRUE(setAndFlush("gold", "10"));
    ASSERT_TRUE(setAndSync("gold", "11"));
    EXPECT_EQ(read("settings.kvs"), snapshotOf({{"gold", "9"}}));
    ASSERT_TRUE(setAndSync("gold", "12"));
    EXPECT_EQ(read("settings.kvs"), snapshotOf({{"gold", "12"}}));
    EXPECT_EQ(read("settings.kvs.log"), "");
    EXPECT_EQ(restart()->entries(), (Entries{{"gold", "12"}}));
}

TEST_F(StoreSyncTest, MemoryBackendTakesFlushAndSyncAsAFlushAndARecordedSync) {
    auto memory = engine::testing::useMemoryStore();
    ASSERT_TRUE(setAndSync("a", "1"));
    EXPECT_EQ(memory->persisted, (Entries{{"a", "1"}}));
    EXPECT_EQ(memory->saveCount, 1);
    EXPECT_EQ(memory->syncCount, 1);
    EXPECT_EQ(engine::testing::storeFlushes(), std::vector<bool>{true});
}

}  // namespace
