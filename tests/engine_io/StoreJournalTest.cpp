#include "StoreFiles.h"

#include "engine/FileUtils.h"

#include <csignal>
#include <sys/resource.h>
#include <utility>

namespace {

namespace fs = std::filesystem;
using engine_io_test::Entries;

class StoreJournalTest : public engine_io_test::StoreFiles {
protected:
    // The snapshot and the log as they stand, by name; a missing file is left out.
    std::map<std::string, std::string> storeFiles() const {
        std::map<std::string, std::string> files;
        for (const char* name : {"settings.kvs", "settings.kvs.log"}) {
            if (exists(name)) {
                files[name] = read(name);
            }
        }
        return files;
    }
};

// Stored profiles hold these bytes: the layout of a record must never change.
TEST_F(StoreJournalTest, LogRecordsKeepTheirLayoutByteForByte) {
    const std::string tabbed(
        "\x04\x00\x00\x00\x03\x00\x00\x00\x7d\x7e\xdd\xf3"
        "2dUl"
        "a\tb"
        "\xf1\x5a\x76\x7d",
        23);
    const std::string empty(
        "\x01\x00\x00\x00\x00\x00\x00\x00\xf7\xdf\x88\xa9"
        "k"
        "\xcd\x4f\x42\x1c",
        17);
    ASSERT_TRUE(flushValues({{"2dUl", "a\tb"}}));
    EXPECT_EQ(read("settings.kvs.log"), tabbed);
    ASSERT_TRUE(flushValues({{"k", ""}}));
    EXPECT_EQ(read("settings.kvs.log"), tabbed + empty);
    EXPECT_FALSE(exists("settings.kvs"));

    // One flush of both writes one record for each, in key order.
    clearFolder();
    reopen();
    ASSERT_TRUE(flushValues({{"k", ""}, {"2dUl", "a\tb"}}));
    EXPECT_EQ(read("settings.kvs.log"), tabbed + empty);
}

TEST_F(StoreJournalTest, FlushAppendsOnlyTheChangedEntriesAndWithNoneTouchesNoFile) {
    ASSERT_TRUE(flushValues({{"a", "1"}, {"b", "2"}}));
    const std::string two = read("settings.kvs.log");
    ASSERT_TRUE(flushValues({{"a", "1"}, {"b", "3"}}));
    const std::string three = read("settings.kvs.log");
    EXPECT_EQ(three.substr(0, two.size()), two);
    EXPECT_EQ(three.size() - two.size(), 18u);  // one record of a one-byte key and value

    const auto logTime = fs::last_write_time(path("settings.kvs.log"));
    const auto folderTime = fs::last_write_time(harness.writablePath());
    ASSERT_TRUE(store()->flush());
    ASSERT_TRUE(flushValues({{"a", "1"}}));
    EXPECT_EQ(read("settings.kvs.log"), three);
    EXPECT_EQ(fs::last_write_time(path("settings.kvs.log")), logTime);
    EXPECT_EQ(fs::last_write_time(harness.writablePath()), folderTime);
    EXPECT_EQ(names(), std::vector<std::string>{"settings.kvs.log"});
    EXPECT_EQ(reopen()->entries(), (Entries{{"a", "1"}, {"b", "3"}}));
}

// A log cut at any byte, as a kill during an append leaves it, loads every record that was
// written whole and nothing else, silently; and the next flush carries on after those records.
TEST_F(StoreJournalTest, LogCutAtAnyByteKeepsTheWholeRecordsAndTheNextFlushFollowsThem) {
    std::vector<std::pair<std::size_t, Entries>> whole{{0, {}}};
    ASSERT_TRUE(flushValues({{"a", "1"}, {"b", "2"}}));
    whole.emplace_back(18, Entries{{"a", "1"}});
    whole.emplace_back(read("settings.kvs.log").size(), Entries{{"a", "1"}, {"b", "2"}});
    ASSERT_TRUE(flushValues({{"a", "three"}}));
    whole.emplace_back(read("settings.kvs.log").size(), Entries{{"a", "three"}, {"b", "2"}});
    ASSERT_TRUE(flushValues({{"c", "4"}}));
    const std::string log = read("settings.kvs.log");
    whole.emplace_back(log.size(), Entries{{"a", "three"}, {"b", "2"}, {"c", "4"}});

    for (std::size_t cut = 0; cut <= log.size(); ++cut) {
        SCOPED_TRACE("cut at byte " + std::to_string(cut));
        clearFolder();
        write("settings.kvs.log", log.substr(0, cut));
        Entries expected;
        for (const auto& [end, entries] : whole) {
            expected = end <= cut ? entries : expected;
        }
        EXPECT_EQ(reopen()->entries(), expected);

        ASSERT_TRUE(flushValues({{"d", "5"}}));
        expected["d"] = "5";
        EXPECT_EQ(reopen()->entries(), expected);
        EXPECT_TRUE(logged().empty());
        EXPECT_EQ(names(), std::vector<std::string>{"settings.kvs.log"});
    }
}

// A record whose checks fail stops the replay: as the last record it is torn and dropped
// silently, anywhere else the log is damaged, kept aside, logged and what it held before the
// damage is written back.
TEST_F(StoreJournalTest, BadRecordStopsTheReplayAndMidLogIsKeptAside) {
    ASSERT_TRUE(flushValues({{"a", "1"}}));
    ASSERT_TRUE(flushValues({{"b", "2"}}));
    ASSERT_TRUE(flushValues({{"a", "3"}}));
    const std::string log = read("settings.kvs.log");
    ASSERT_EQ(log.size(), 54u);  // three records of 18 bytes

    const Entries first{{"a", "1"}};
    const Entries two{{"a", "1"}, {"b", "2"}};
    const struct {
        const char* what;
        std::size_t byte;
        Entries kept;
        bool damage;
    } cases[] = {
        {"key length of the 2nd record", 18, first, true},   {"value length of the 2nd record", 22, first, true},
        {"header check of the 2nd record", 26, first, true}, {"key of the 2nd record", 30, first, true},
        {"value of the 2nd record", 31, first, true},        {"final check of the 2nd record", 35, first, true},
        {"header check of the last record", 44, two, true},  {"value of the last record", 49, two, false},
        {"final check of the last record", 53, two, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearFolder();
        engine::clearCapturedLines();
        std::string damaged = log;
        damaged[c.byte] = static_cast<char>(damaged[c.byte] ^ 0x40);
        write("settings.kvs.log", damaged);

        EXPECT_EQ(reopen()->entries(), c.kept);
        if (!c.damage) {
            EXPECT_TRUE(logged().empty());
            EXPECT_EQ(names(), std::vector<std::string>{"settings.kvs.log"});
            continue;
        }
        EXPECT_EQ(logged(), keptAside("settings.kvs.log.damaged-1", c.kept.size()));
        EXPECT_EQ(read("settings.kvs.log.damaged-1"), damaged);
        EXPECT_EQ(read("settings.kvs"), snapshotOf(c.kept));
        EXPECT_EQ(names(), (std::vector<std::string>{"settings.kvs", "settings.kvs.log.damaged-1"}));
        engine::clearCapturedLines();
        EXPECT_EQ(reopen()->entries(), c.kept);
        EXPECT_TRUE(logged().empty());
    }
}

// The files as a kill after any flush of a new profile leaves them hold exactly the values
// flushed so far, through the syncs asked for and the compaction that the rewrites call for.
TEST_F(StoreJournalTest, KillAfterAnyFlushOfANewProfileKeepsExactlyTheFlushedValues) {
    std::vector<std::pair<std::string, std::string>> writes{{"eflf", "false"}};
    for (int i = 0; i < 60; ++i) {
        writes.emplace_back("k" + std::to_string(i), "value " + std::to_string(i));
    }
    for (int i = 0; i < 70; ++i) {
        writes.emplace_back("k" + std::to_string(i % 10), "rewrite " + std::to_string(i));
    }
    writes.emplace_back("eflf", "true");

    Entries state;
    std::vector<Entries> flushed;
    std::vector<std::map<std::string, std::string>> onDisk;
    for (const auto& [key, value] : writes) {
        state[key] = value;
        store()->setStringForKey(key, value);
        ASSERT_TRUE(flushed.size() % 41 == 40 ? store()->flushAndSync() : store()->flush());
        flushed.push_back(state);
        onDisk.push_back(storeFiles());
    }
    // 61 entries: the 123rd record is more than twice as many, and the sync of the 123rd flush
    // compacts; the syncs of the 41st and 82nd do not.
    EXPECT_EQ(onDisk[121].count("settings.kvs"), 0u);
    EXPECT_EQ(onDisk[122].at("settings.kvs"), snapshotOf(flushed[122]));
    EXPECT_EQ(onDisk[122].at("settings.kvs.log"), "");

    for (std::size_t k = 0; k < writes.size(); ++k) {
        SCOPED_TRACE("killed after flush " + std::to_string(k + 1));
        const std::string folder = path("killed-" + std::to_string(k + 1) + "/");
        fs::create_directory(folder);
        for (const auto& [name, bytes] : onDisk[k]) {
            std::ofstream(folder + name, std::ios::binary) << bytes;
        }
        engine::FileUtils::getInstance()->setWritablePath(folder);
        EXPECT_EQ(reopen()->entries(), flushed[k]);
    }
    EXPECT_TRUE(logged().empty());
}

// Limits the size of files this process may write, as a full disk would, while it lives.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) : m_oldSignal(std::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        const rlimit limit{bytes, m_old.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldSignal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_old{};
    void (*m_oldSignal)(int);
};

TEST_F(StoreJournalTest, FlushCutShortByAFullDiskFailsAndLeavesTheLogAsItWas) {
    ASSERT_TRUE(flushValues({{"a", "1"}}));
    const std::string before = read("settings.kvs.log");
    const std::string big(100, 'x');
    {
        FileSizeLimit full(before.size() + 10);
        store()->setStringForKey("b", big);
        EXPECT_FALSE(store()->flush());
    }
    EXPECT_EQ(read("settings.kvs.log"), before);
    EXPECT_EQ(logged(), std::vector<std::string>{
                            "[engine] settings store write failed (write: File too large); the stored files are kept"});
    EXPECT_EQ(store()->getStringForKey("b", ""), big);

    EXPECT_TRUE(store()->flush());
    EXPECT_EQ(reopen()->entries(), (Entries{{"a", "1"}, {"b", big}}));
    EXPECT_EQ(logged().size(), 1u);
}

TEST_F(StoreJournalTest, FailedCompactionKeepsTheFilesAndTheNextLoadCompacts) {
    // Something in the way of the temp file makes the snapshot's write fail (root too).
    fs::create_directory(path("settings.kvs.tmp"));
    ASSERT_TRUE(flushValues({{"gold", "100"}}));
    ASSERT_TRUE(flushValues({{"gold", "200"}}));
    const std::string twoRecords = read("settings.kvs.log");
    store()->setStringForKey("gold", "300");
    EXPECT_FALSE(store()->flushAndSync());

    EXPECT_EQ(logged(), std::vector<std::string>{
                            "[engine] settings store write failed (open: Is a directory); the stored files are kept"});
    EXPECT_FALSE(exists("settings.kvs"));
    EXPECT_EQ(read("settings.kvs.log").size(), twoRecords.size() * 3 / 2);
    EXPECT_EQ(store()->getStringForKey("gold", ""), "300");
    EXPECT_EQ(engine::testing::storeFlushes(), (std::vector<bool>{true, true, true}));

    fs::remove(path("settings.kvs.tmp"));
    EXPECT_EQ(reopen()->entries(), (Entries{{"gold", "300"}}));
    EXPECT_EQ(read("settings.kvs"), "KVS 1\ngold\t300\nEND 1\n");
    EXPECT_EQ(read("settings.kvs.log"), "");
    EXPECT_EQ(names(), (std::vector<std::string>{"settings.kvs", "settings.kvs.log"}));
}

}  // namespace
