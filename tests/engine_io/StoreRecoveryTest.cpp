// A damaged store file kept at its name until what was recovered is durable: the recovery with
// each of its calls failing and with the app killed at each of them, then two more starts.

#include "FaultyDisk.h"
#include "StoreFiles.h"

#include "engine/StoreJournal.h"

#include <memory>

namespace {

using engine_io_test::Entries;
using engine_io_test::FaultyDisk;
using Files = std::map<std::string, std::string>;

// Stored files, what a load recovers from them and which of them are damaged.
struct Damaged {
    const char* what;
    Files files;
    Entries recovered;
    std::vector<std::string> damaged;
};

class StoreRecoveryTest : public engine_io_test::StoreFiles {
protected:
    // A start of the app on the disk.
    engine::UserDefault* startOn(std::shared_ptr<FaultyDisk> disk) {
        engine::UserDefault::setBackend(std::make_shared<engine::StoreJournal>(harness.writablePath(), disk));
        return reopen();
    }

    // A start on the system's disk, the last store and its files closed.
    static engine::UserDefault* restart() {
        engine::UserDefault::destroyInstance();
        engine::UserDefault::setBackend(nullptr);
        return reopen();
    }

    void lay(const Files& files) const {
        clearFolder();
        for (const auto& [name, bytes] : files) {
            write(name, bytes);
        }
    }

    // The log as one flush of the entries writes it.
    std::string logOf(const Entries& entries) const {
        clearFolder();
        EXPECT_TRUE(flushValues(entries));
        const std::string bytes = read("settings.kvs.log");
        restart();
        clearFolder();
        return bytes;
    }

    // Whether a file kept aside for the name holds the bytes.
    bool heldAside(const std::string& name, const std::string& bytes) const {
        for (const std::string& found : names()) {
            if (found.rfind(name + ".damaged-", 0) == 0 && read(found) == bytes) {
                return true;
            }
        }
        return false;
    }

    // The number of calls a recovery and the flush after it make.
    std::size_t callsOfARecovery(const Damaged& c) {
        lay(c.files);
        auto disk = std::make_shared<FaultyDisk>();
        engine::UserDefault* store = startOn(disk);
        store->setStringForKey("new", "value");
        EXPECT_TRUE(store->flush());
        restart();
        engine::clearCapturedLines();
        return disk->calls().size();
    }

    std::vector<Damaged> cases() const {
        const std::string snapshot = "KVS 1\na\t1\nb\\x\t2\nc\t3\nEND 3\n";
        const std::string log = logOf({{"c", "4"}, {"d", "5"}});
        std::string midLog = logOf({{"x", "1"}, {"y", "2"}, {"z", "3"}});
        midLog[18 + 8] = static_cast<char>(midLog[18 + 8] ^ 0x40);  // the 2nd record's header check
        const std::string good = snapshotOf({{"a", "1"}, {"b", "2"}});
        return {
            {"damaged snapshot",
             {{"settings.kvs", snapshot}, {"settings.kvs.log", log}},
             {{"a", "1"}, {"c", "4"}, {"d", "5"}},
             {"settings.kvs"}},
            {"log damaged in its middle",
             {{"settings.kvs", good}, {"settings.kvs.log", midLog}},
             {{"a", "1"}, {"b", "2"}, {"x", "1"}},
             {"settings.kvs.log"}},
            {"both damaged",
             {{"settings.kvs", snapshot}, {"settings.kvs.log", midLog}},
             {{"a", "1"}, {"c", "3"}, {"x", "1"}},
             {"settings.kvs", "settings.kvs.log"}},
        };
    }

    // Recovers on the disk and flushes one more value; the app is stopped there. Two starts on
    // the system's disk then find what was recovered, and the value if its flush said so, the
    // second without a word; the damaged bytes are kept aside.
    void expectNothingLost(const Damaged& c, const std::shared_ptr<FaultyDisk>& disk) {
        lay(c.files);
        engine::UserDefault* store = startOn(disk);
        EXPECT_EQ(store->entries(), c.recovered);
        store->setStringForKey("new", "value");
        Entries expected = c.recovered;
        if (store->flush()) {
            expected["new"] = "value";
        }
        EXPECT_EQ(restart()->entries(), expected);
        engine::clearCapturedLines();
        EXPECT_EQ(restart()->entries(), expected);
        EXPECT_TRUE(logged().empty());
        EXPECT_FALSE(exists("settings.kvs.tmp"));
        for (const std::string& name : c.damaged) {
            EXPECT_TRUE(heldAside(name, c.files.at(name))) << name;
        }
        engine::clearCapturedLines();
    }
};

// The recovered snapshot is synced before the damaged file gets its second name, and that name
// is durable before the recovered snapshot replaces the damaged one; the log is emptied last.
TEST_F(StoreRecoveryTest, RecoveryKeepsTheDamagedFileUntilTheRecoveredSnapshotIsDurable) {
    const Damaged c = cases()[0];
    lay(c.files);
    auto disk = std::make_shared<FaultyDisk>();
    EXPECT_EQ(startOn(disk)->entries(), c.recovered);
    EXPECT_EQ(disk->calls(), (std::vector<std::string>{
                                 "open settings.kvs.tmp", "write settings.kvs.tmp", "sync settings.kvs.tmp",
                                 "link settings.kvs", "open folder", "sync folder", "rename settings.kvs.tmp",
                                 "open folder", "sync folder", "open settings.kvs.log", "truncate settings.kvs.log"}));
    EXPECT_EQ(logged(), keptAside("settings.kvs.damaged-1", 3));
    EXPECT_EQ(read("settings.kvs.damaged-1"), c.files.at("settings.kvs"));
    EXPECT_EQ(read("settings.kvs"), snapshotOf(c.recovered));
    EXPECT_EQ(read("settings.kvs.log"), "");
}

TEST_F(StoreRecoveryTest, RecoveryWithAnyCallFailingLosesNothing) {
    for (const Damaged& c : cases()) {
        const std::size_t calls = callsOfARecovery(c);
        for (std::size_t k = 1; k <= calls; ++k) {
            SCOPED_TRACE(std::string(c.what) + ", call " + std::to_string(k) + " fails");
            auto disk = std::make_shared<FaultyDisk>();
            disk->fault = [k](int n, const std::string&) { return static_cast<std::size_t>(n) == k ? EIO : 0; };
            expectNothingLost(c, disk);
        }
    }
}

TEST_F(StoreRecoveryTest, RecoveryKilledAtAnyCallLosesNothing) {
    for (const Damaged& c : cases()) {
        const std::size_t calls = callsOfARecovery(c);
        for (std::size_t k = 1; k <= calls; ++k) {
            SCOPED_TRACE(std::string(c.what) + ", killed at call " + std::to_string(k));
            auto disk = std::make_shared<FaultyDisk>();
            disk->killAt = static_cast<int>(k);
            expectNothingLost(c, disk);
        }
    }
}

// While the write-back is owed, flushes still append to the log; a folder at the temp file's name
// only delays the write-back to the first start without it.
TEST_F(StoreRecoveryTest, FolderAtTheTempNameKeepsTheDamagedSnapshotAndFlushesAppend) {
    const Damaged c = cases()[0];
    lay(c.files);
    std::filesystem::create_directory(path("settings.kvs.tmp"));
    EXPECT_EQ(reopen()->entries(), c.recovered);
    EXPECT_EQ(logged(), std::vector<std::string>{
                            "[engine] settings store write failed (open: Is a directory); the stored files are kept"});
    const std::string log = read("settings.kvs.log");
    ASSERT_TRUE(flushValues({{"e", "6"}}));
    EXPECT_EQ(read("settings.kvs.log").size(), log.size() + 18);
    EXPECT_EQ(read("settings.kvs"), c.files.at("settings.kvs"));

    Entries expected = c.recovered;
    expected["e"] = "6";
    EXPECT_EQ(reopen()->entries(), expected);
    std::filesystem::remove(path("settings.kvs.tmp"));
    engine::clearCapturedLines();
    EXPECT_EQ(reopen()->entries(), expected);
    EXPECT_EQ(logged(), keptAside("settings.kvs.damaged-1", 4));
    EXPECT_EQ(read("settings.kvs"), snapshotOf(expected));
    engine::clearCapturedLines();
    EXPECT_EQ(reopen()->entries(), expected);
    EXPECT_TRUE(logged().empty());
}

// A damaged file that can be neither linked nor copied is never written over: the store works in
// memory, says so once, and the next start recovers again.
TEST_F(StoreRecoveryTest, DamagedFileThatCannotBeKeptAsideLeavesTheStoreInMemory) {
    for (const Damaged& c : cases()) {
        SCOPED_TRACE(c.what);
        lay(c.files);
        auto disk = std::make_shared<FaultyDisk>();
        disk->fault = [](int, const std::string& call) {
            return call.rfind("link ", 0) == 0 || call.find(".damaged-") != std::string::npos ? EPERM : 0;
        };
        engine::clearCapturedLines();
        engine::UserDefault* store = startOn(disk);
        EXPECT_EQ(store->entries(), c.recovered);
        const std::string line = "[engine] settings store damaged and " + c.damaged[0] +
                                 " could not be kept aside (Operation not permitted); working in memory only";
        EXPECT_EQ(logged(), std::vector<std::string>{line});
        EXPECT_FALSE(flushValues({{"new", "value"}}));
        EXPECT_FALSE(store->flushAndSync());
        EXPECT_EQ(logged().size(), 1u);
        for (const auto& [name, bytes] : c.files) {
            EXPECT_EQ(read(name), bytes);
        }
        EXPECT_EQ(names().size(), c.files.size());

        EXPECT_EQ(restart()->entries(), c.recovered);
        EXPECT_EQ(read("settings.kvs"), snapshotOf(c.recovered));
    }
}

}  // namespace
