/*
 * Checks the settings store against its files: a snapshot of escaped key and value lines between a
 * header and an END count, and a log that takes flushed changes until they are folded into a new
 * snapshot. A typical test writes files or values, reopens the store as a restart would, and
 * compares entries, file bytes, folder names and logged lines. Damaged input is expected to be
 * kept under a new name while readable entries survive. The last two tests swap the files for a
 * memory backend.
 */
#include "FolderLock.h"
#include "StoreFiles.h"

#include "engine/testing/MemoryStore.h"

#include <unistd.h>

namespace {

namespace et = engine::testing;
namespace fs = std::filesystem;
using engine::UserDefault;
using engine_io_test::Entries;
using engine_io_test::FolderLock;

class UserDefaultTest : public engine_io_test::StoreFiles {};

TEST_F(UserDefaultTest, CompactionWritesSortedEscapedLinesThatReadBack) {
    const Entries final{{"zeta", "last"},
                        {"2dUl", "digit first"},
                        {"esc", "a\\b\tc\nd\re"},
                        {"key\twith tab", ""},
                        {"Upper", "before lower-case bytes"}};
    for (const char* round : {"first", "second"}) {
        Entries older;
        for (const auto& entry : final) {
            older[entry.first] = round;
        }
        ASSERT_TRUE(flushValues(older));
    }
    // Ten records for five entries: not yet more than twice as many.
    EXPECT_FALSE(exists("settings.kvs"));
    // These bring the log to fifteen records for five entries, past the limit of ten, so the flush
    // writes a snapshot.
    for (const auto& [key, value] : final) {
        store()->setStringForKey(key, value);
    }
    ASSERT_TRUE(store()->flushAndSync());

    // Keys sort by byte value, digits before capitals before lower case. Backslash, tab, line feed
    // and carriage return become two-character escapes, which leaves the one raw tab in a line as
    // the separator; an empty value ends its line with it.
    EXPECT_EQ(read("settings.kvs"),
              "KVS 1\n"
              "2dUl\tdigit first\n"
              "Upper\tbefore lower-case bytes\n"
              "esc\ta\\\\b\\tc\\nd\\re\n"
              "key\\twith tab\t\n"
              "zeta\tlast\n"
              "END 5\n");
    EXPECT_EQ(read("settings.kvs.log"), "");
    EXPECT_FALSE(exists("settings.kvs.tmp"));

    UserDefault* store = reopen();
    EXPECT_EQ(store->entries(), final);
    EXPECT_EQ(store->getStringForKey("absent", "fallback"), "fallback");
    EXPECT_TRUE(logged().empty());
}

TEST_F(UserDefaultTest, WritesStayInMemoryUntilAFlush) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("kept", "1");
    store->flush();
    store->setStringForKey("lost", "2");
    EXPECT_EQ(store->getStringForKey("lost", ""), "2");

    store = reopen();
    EXPECT_EQ(store->getStringForKey("kept", ""), "1");
    EXPECT_EQ(store->getStringForKey("lost", "none"), "none");
}

// Each damaged snapshot is kept aside, what still reads is written back as the new snapshot,
// and the next start finds those entries without any further word.
TEST_F(UserDefaultTest, DamagedSnapshotIsKeptAsideAndWhatReadsIsWrittenBack) {
    const Entries ab{{"a", "b"}};
    // A line is kept or dropped on its own: one with no tab, two tabs, an empty key or a bad
    // escape goes, while its good neighbours stay. A wrong or absent END makes the file damaged
    // yet costs no entry, and the last line counts even without a line end.
    const struct {
        const char* what;
        const char* text;
        Entries kept;
    } damaged[] = {
        {"empty file", "", {}},
        {"wrong header", "KVS 2\nEND 0\n", {}},
        {"missing END", "KVS 1\na\tb\n", ab},
        {"cut inside the last line", "KVS 1\na\tb\nc\td", {{"a", "b"}, {"c", "d"}}},
        {"wrong count", "KVS 1\na\tb\nEND 2\n", ab},
        {"count not a number", "KVS 1\na\tb\nEND one\n", ab},
        {"line without a tab", "KVS 1\nab\nEND 1\n", {}},
        {"line with two tabs", "KVS 1\na\tb\tc\nEND 1\n", {}},
        {"bad escape among good lines", "KVS 1\na\tb\nx\tb\\x\nEND 2\n", ab},
        {"escape cut short", "KVS 1\na\tb\\\nEND 1\n", {}},
        {"text after END", "KVS 1\na\tb\nEND 1\nmore\n", ab},
        {"blank line among the entries", "KVS 1\na\tb\n\nEND 1\n", ab},
        {"empty key", "KVS 1\n\tb\nEND 1\n", {}},
        {"header lost", "a\tb\nEND 1\n", ab},
        {"wrong count with CRLF ends", "KVS 1\r\na\tb\r\nEND 3\r\n", ab},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        clearFolder();
        engine::clearCapturedLines();
        write("settings.kvs", c.text);

        EXPECT_EQ(reopen()->entries(), c.kept);
        EXPECT_EQ(read("settings.kvs.damaged-1"), c.text);
        EXPECT_EQ(read("settings.kvs"), snapshotOf(c.kept));
        EXPECT_EQ(logged(), keptAside("settings.kvs.damaged-1", c.kept.size()));

        engine::clearCapturedLines();
        // The second start reads the rewritten snapshot, so it logs nothing and adds no damaged-2.
        EXPECT_EQ(reopen()->entries(), c.kept);
        EXPECT_TRUE(logged().empty());
        EXPECT_EQ(names(), (std::vector<std::string>{"settings.kvs", "settings.kvs.damaged-1"}));
    }
}

TEST_F(UserDefaultTest, LineEndsAndBlankLinesAtTheEndReadAsTheSameFile) {
    // The value of c holds a real carriage return, written as an escape in the files, so it cannot
    // be mistaken for half of a CRLF line end.
    const Entries entries{{"a", "b"}, {"c", "d\re"}};
    const char* const texts[] = {
        "KVS 1\na\tb\nc\td\\re\nEND 2\n",
        "KVS 1\na\tb\nc\td\\re\nEND 2",
        "KVS 1\r\na\tb\r\nc\td\\re\r\nEND 2\r\n",
        "KVS 1\r\na\tb\r\nc\td\\re\r\nEND 2",
        "KVS 1\na\tb\nc\td\\re\nEND 2\n\n",
        "KVS 1\na\tb\nc\td\\re\nEND 2\n\n\n\n",
        "KVS 1\r\na\tb\r\nc\td\\re\r\nEND 2\r\n\r\n\n",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(testing::PrintToString(std::string(text)));
        clearFolder();
        write("settings.kvs", text);

        EXPECT_EQ(reopen()->entries(), entries);
        // Reading twice and comparing the bytes shows that a load of an intact file rewrites
        // nothing, even with CRLF or extra blank lines at the end.
        EXPECT_EQ(reopen()->entries(), entries);
        EXPECT_TRUE(logged().empty());
        EXPECT_EQ(read("settings.kvs"), text);
        EXPECT_EQ(names(), std::vector<std::string>{"settings.kvs"});
    }
    // A header with a count of 0 is an intact empty store, unlike a file of no bytes, which counts
    // as damaged.
    write("settings.kvs", "KVS 1\nEND 0\n");
    EXPECT_TRUE(reopen()->entries().empty());
    EXPECT_TRUE(logged().empty());
}

TEST_F(UserDefaultTest, EachDamagedFileGetsANameOfItsOwn) {
    write("settings.kvs", "junk one");
    reopen()->entries();
    // The first reopen has put an intact snapshot in place; overwriting it gives a second damaged
    // file, which takes the next free number instead of replacing damaged-1.
    write("settings.kvs", "junk two");
    reopen()->entries();

    EXPECT_EQ(read("settings.kvs.damaged-1"), "junk one");
    EXPECT_EQ(read("settings.kvs.damaged-2"), "junk two");
    EXPECT_EQ(logged().back(), keptAside("settings.kvs.damaged-2", 0)[0]);
}

TEST_F(UserDefaultTest, DamagedSnapshotKeepsTheNewerValuesOfTheLog) {
    // The log now holds b as 2, one record being too few to compact. The snapshot written next
    // lacks END and says b is 1; the log is applied over it, so b stays 2 and the log is emptied.
    ASSERT_TRUE(flushValues({{"b", "2"}}));
    write("settings.kvs", "KVS 1\na\t1\nb\t1\n");

    EXPECT_EQ(reopen()->entries(), (Entries{{"a", "1"}, {"b", "2"}}));
    EXPECT_EQ(logged(), keptAside("settings.kvs.damaged-1", 2));
    EXPECT_EQ(read("settings.kvs"), "KVS 1\na\t1\nb\t2\nEND 2\n");
    EXPECT_EQ(read("settings.kvs.log"), "");
    EXPECT_EQ(reopen()->entries(), (Entries{{"a", "1"}, {"b", "2"}}));
}

// Anything but a regular file at either name is moved aside as it is, never followed nor
// opened, and the store carries on with what the other file holds.
TEST_F(UserDefaultTest, AnythingButARegularFileIsMovedAside) {
    enum Kind { Pipe, DanglingLink, LinkLoop, LinkToAGoodFile, Folder };
    const struct {
        const char* what;
        Kind kind;
        fs::file_type type;
    } odd[] = {
        {"pipe", Pipe, fs::file_type::fifo},
        {"dangling link", DanglingLink, fs::file_type::symlink},
        {"link loop", LinkLoop, fs::file_type::symlink},
        {"link to a good file", LinkToAGoodFile, fs::file_type::symlink},
        {"folder", Folder, fs::file_type::directory},
    };
    const Entries other{{"a", "b"}};
    // Ten cases: five kinds of file at either name. With the snapshot replaced nothing is left to
    // read; with the log replaced the good snapshot still supplies its entry.
    for (const char* name : {"settings.kvs", "settings.kvs.log"}) {
        for (const auto& c : odd) {
            SCOPED_TRACE(std::string(name) + " is a " + c.what);
            clearFolder();
            engine::clearCapturedLines();
            const bool atSnapshot = std::string(name) == "settings.kvs";
            if (!atSnapshot) {
                write("settings.kvs", snapshotOf(other));
            }
            // A valid snapshot outside the store's own names: were a link followed, its linked
            // entry would show up among those read.
            write("elsewhere", snapshotOf({{"linked", "value"}}));
            switch (c.kind) {
            case Pipe: ASSERT_EQ(::mkfifo(path(name).c_str(), 0644), 0); break;
            case DanglingLink: fs::create_symlink(path("nowhere"), path(name)); break;
            case LinkLoop: fs::create_symlink(path(name), path(name)); break;
            case LinkToAGoodFile: fs::create_symlink(path("elsewhere"), path(name)); break;
            case Folder: fs::create_directory(path(name)); break;
            }

            ::alarm(10);  // a load that waits on the pipe ends the run instead of hanging it
            const Entries expected = atSnapshot ? Entries{} : other;
            EXPECT_EQ(reopen()->entries(), expected);
            ::alarm(0);
            const std::string aside = std::string(name) + ".damaged-1";
            // symlink_status looks at the link itself; plain status would follow it and fail to
            // report a symlink.
            EXPECT_EQ(fs::symlink_status(path(aside)).type(), c.type);
            EXPECT_EQ(read("elsewhere"), snapshotOf({{"linked", "value"}}));
            EXPECT_EQ(fs::symlink_status(path("settings.kvs")).type(), fs::file_type::regular);
            EXPECT_EQ(read("settings.kvs"), snapshotOf(expected));
            EXPECT_EQ(logged(), keptAside(aside, expected.size()));

            store()->setStringForKey("c", "d");
            EXPECT_TRUE(store()->flush());
            Entries after = expected;
            after["c"] = "d";
            EXPECT_EQ(reopen()->entries(), after);
            // Still the one line from the first load, so neither the flush nor the second start
            // had more to report.
            EXPECT_EQ(logged().size(), 1u);
        }
    }
}

TEST_F(UserDefaultTest, FileThatCannotBeReadIsMovedAside) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "every file can be read with root's rights";
    }
    write("settings.kvs", snapshotOf({{"a", "b"}}));
    // Taking away all rights makes opening fail, but renaming depends on the folder's rights, so
    // the file can still be moved. Owner read is restored below to compare its bytes.
    fs::permissions(path("settings.kvs"), fs::perms::none);

    EXPECT_TRUE(reopen()->entries().empty());
    EXPECT_EQ(logged(), keptAside("settings.kvs.damaged-1", 0));
    EXPECT_EQ(read("settings.kvs"), snapshotOf({}));
    fs::permissions(path("settings.kvs.damaged-1"), fs::perms::owner_read);
    EXPECT_EQ(read("settings.kvs.damaged-1"), snapshotOf({{"a", "b"}}));
}

// When a pipe at the snapshot's name cannot be moved aside the store works in memory: one line
// says so, flushes fail without a further word, and nothing in the folder is ever written.
TEST_F(UserDefaultTest, StoreThatCannotMoveAFileAsideWorksInMemoryAndWritesNothing) {
    ASSERT_EQ(::mkfifo(path("settings.kvs").c_str(), 0644), 0);
    const std::vector<std::string> before = names();
    // Held to the end of the test, so the load and the flushes all meet a folder that refuses
    // changes.
    FolderLock lock(harness.writablePath());
    if (!lock.locked()) {
        GTEST_SKIP() << "this file system cannot make the folder refuse changes";
    }

    ::alarm(10);
    UserDefault* store = reopen();
    EXPECT_TRUE(store->entries().empty());
    ::alarm(0);
    ASSERT_EQ(logged().size(), 1u);
    const std::string line = logged()[0];
    // rfind from position 0 returning 0 means the line starts with this text. What stands inside
    // the parentheses is not compared.
    EXPECT_EQ(line.rfind("[engine] settings store damaged and settings.kvs could not be kept aside (", 0), 0u);
    EXPECT_EQ(line.substr(line.rfind(')')), "); working in memory only");

    store->setStringForKey("gold", "100");
    EXPECT_FALSE(store->flush());
    store->setStringForKey("gold", "200");
    EXPECT_FALSE(store->flushAndSync());
    EXPECT_EQ(store->getStringForKey("gold", ""), "200");
    EXPECT_EQ(logged().size(), 1u);
    EXPECT_EQ(names(), before);
}

// A damaged snapshot in a folder that refuses changes keeps its name and its bytes: the failed
// write-back says so, and the first start with the folder free recovers the same entries.
TEST_F(UserDefaultTest, DamagedSnapshotThatCannotBeWrittenBackKeepsItsName) {
    const std::string damaged = "KVS 1\na\tb\n";
    write("settings.kvs", damaged);
    {
        // The inner scope ends the lock, so that the reopen after it finds a folder it can write
        // to.
        FolderLock lock(harness.writablePath());
        if (!lock.locked()) {
            GTEST_SKIP() << "this file system cannot make the folder refuse changes";
        }
        UserDefault* store = reopen();
        EXPECT_EQ(store->entries(), (Entries{{"a", "b"}}));
        ASSERT_EQ(logged().size(), 1u);
        EXPECT_EQ(logged()[0].rfind("[engine] settings store write failed (open: ", 0), 0u);
        // gold is set in memory and fails to reach the disk, so it is absent after the restart,
        // while the damaged file still supplies a.
        EXPECT_FALSE(flushValues({{"gold", "100"}}));
        EXPECT_EQ(names(), std::vector<std::string>{"settings.kvs"});
        EXPECT_EQ(read("settings.kvs"), damaged);
    }
    engine::clearCapturedLines();
    EXPECT_EQ(reopen()->entries(), (Entries{{"a", "b"}}));
    EXPECT_EQ(logged(), keptAside("settings.kvs.damaged-1", 1));
    EXPECT_EQ(read("settings.kvs.damaged-1"), damaged);
}

TEST_F(UserDefaultTest, EmptyKeysAndNulBytesAreRefusedAndLogged) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("", "x");
    // The explicit lengths matter: built from the literal alone, a string would stop at the NUL
    // byte and become a plain valid key or value.
    store->setStringForKey(std::string("a\0b", 3), "x");
    store->setStringForKey("ok", std::string("v\0", 2));

    EXPECT_TRUE(store->entries().empty());
    EXPECT_TRUE(et::storeSets().empty());
    EXPECT_EQ(engine::loggedLines().size(), 3u);
    EXPECT_EQ(store->getStringForKey("", "default"), "default");
}

TEST_F(UserDefaultTest, MemoryBackendRecordsSetsAndFlushesAndSurvivesARestart) {
    auto memory = et::useMemoryStore();
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("a", "1");
    store->setStringForKey("a", "2");
    EXPECT_TRUE(store->flush());
    // From here saves fail. b is still listed as set, because sets are recorded before any flush,
    // and the failed flush counts in saveCount, but the restart brings back just a.
    memory->failSaves = true;
    store->setStringForKey("b", "3");
    EXPECT_FALSE(store->flush());

    using Sets = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(et::storeSets(), (Sets{{"a", "1"}, {"a", "2"}, {"b", "3"}}));
    EXPECT_EQ(et::storeFlushes(), (std::vector<bool>{true, false}));
    EXPECT_EQ(memory->saveCount, 2);
    EXPECT_FALSE(fs::exists(path("settings.kvs")));
    store = reopen();
    EXPECT_EQ(store->getStringForKey("a", ""), "2");
    EXPECT_EQ(store->getStringForKey("b", "none"), "none");
}

// A game that runs for hours keeps no list of its writes: only a test turns
// the lists on, as the harness and the full reset do.
TEST_F(UserDefaultTest, WritesAndFlushesAreListedOnlyWhileRecording) {
    et::useMemoryStore();
    // Switching the lists off leaves storing and flushing as they were. After it is on again the
    // list holds b alone; the earlier write of a is not added afterwards.
    UserDefault::setRecording(false);
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("a", "1");
    EXPECT_TRUE(store->flush());
    EXPECT_TRUE(et::storeSets().empty());
    EXPECT_TRUE(et::storeFlushes().empty());
    EXPECT_EQ(store->getStringForKey("a", ""), "1");
    UserDefault::setRecording(true);
    store->setStringForKey("b", "2");
    EXPECT_EQ(et::storeSets().size(), 1u);
}

}  // namespace
