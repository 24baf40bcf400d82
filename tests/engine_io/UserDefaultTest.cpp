#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"
#include "engine/testing/MemoryStore.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <fstream>
#include <sstream>

namespace {

namespace et = engine::testing;
namespace fs = std::filesystem;
using engine::UserDefault;

class UserDefaultTest : public ::testing::Test {
protected:
    void SetUp() override { et::resetAll(); }
    void TearDown() override { et::resetAll(); }

    std::string path(const std::string& name) const { return harness.writablePath() + name; }

    std::string read(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path(name), std::ios::binary) << text;
    }

    // A fresh store, as after a restart of the app.
    static UserDefault* reopen() {
        UserDefault::destroyInstance();
        return UserDefault::getInstance();
    }

    et::Harness harness;
};

TEST_F(UserDefaultTest, FlushWritesSortedEscapedLinesThatReadBack) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("zeta", "last");
    store->setStringForKey("2dUl", "digit first");
    store->setStringForKey("esc", "a\\b\tc\nd\re");
    store->setStringForKey("key\twith tab", "");
    store->setStringForKey("Upper", "before lower-case bytes");
    ASSERT_TRUE(store->flush());

    EXPECT_EQ(read("settings.kvs"),
              "KVS 1\n"
              "2dUl\tdigit first\n"
              "Upper\tbefore lower-case bytes\n"
              "esc\ta\\\\b\\tc\\nd\\re\n"
              "key\\twith tab\t\n"
              "zeta\tlast\n"
              "END 5\n");
    EXPECT_FALSE(fs::exists(path("settings.kvs.tmp")));

    store = reopen();
    EXPECT_EQ(store->getStringForKey("esc", "?"), "a\\b\tc\nd\re");
    EXPECT_EQ(store->getStringForKey("key\twith tab", "?"), "");
    EXPECT_EQ(store->getStringForKey("2dUl", "?"), "digit first");
    EXPECT_EQ(store->getStringForKey("absent", "fallback"), "fallback");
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

TEST_F(UserDefaultTest, FailedFlushKeepsTheOldFileAndTheMemory) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("gold", "100");
    ASSERT_TRUE(store->flush());
    const std::string before = read("settings.kvs");
    // Something in the way of the temp file makes the write fail (works as root too).
    fs::create_directory(path("settings.kvs.tmp"));

    store->setStringForKey("gold", "200");
    EXPECT_FALSE(store->flush());

    EXPECT_EQ(read("settings.kvs"), before);
    EXPECT_EQ(store->getStringForKey("gold", ""), "200");
    ASSERT_FALSE(engine::loggedLines().empty());
    EXPECT_EQ(engine::loggedLines().back().rfind("[engine] settings store flush failed", 0), 0u);
    fs::remove(path("settings.kvs.tmp"));
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(et::storeFlushes(), (std::vector<bool>{true, false, true}));
    EXPECT_EQ(reopen()->getStringForKey("gold", ""), "200");
}

TEST_F(UserDefaultTest, DamagedFilesAreKeptAsideAndOnlyTheirGoodLinesLoad) {
    using Entries = std::map<std::string, std::string>;
    const Entries ab{{"a", "b"}};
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
        {"empty key", "KVS 1\n\tb\nEND 1\n", {}},
        {"header lost", "a\tb\nEND 1\n", ab},
    };
    for (const auto& c : damaged) {
        SCOPED_TRACE(c.what);
        fs::remove(path("settings.kvs.damaged-1"));
        engine::clearCapturedLines();
        write("settings.kvs", c.text);

        UserDefault* store = reopen();
        EXPECT_EQ(store->entries(), c.kept);
        EXPECT_FALSE(fs::exists(path("settings.kvs")));
        EXPECT_EQ(read("settings.kvs.damaged-1"), c.text);
        const std::string tail = c.kept.empty() ? "starting empty" : "recovered " + std::to_string(c.kept.size()) + " entries";
        EXPECT_EQ(engine::loggedLines(),
                  std::vector<std::string>{"[engine] settings store damaged, kept as settings.kvs.damaged-1; " + tail});
    }
}

TEST_F(UserDefaultTest, EachDamagedFileGetsANameOfItsOwn) {
    write("settings.kvs", "junk one");
    reopen()->entries();
    write("settings.kvs", "junk two");
    reopen()->entries();

    EXPECT_EQ(read("settings.kvs.damaged-1"), "junk one");
    EXPECT_EQ(read("settings.kvs.damaged-2"), "junk two");
    EXPECT_TRUE(engine::hasLoggedLine("[engine] settings store damaged, kept as settings.kvs.damaged-2; starting empty"));
}

TEST_F(UserDefaultTest, WellFormedEdgesLoad) {
    write("settings.kvs", "KVS 1\nEND 0\n");
    EXPECT_TRUE(reopen()->entries().empty());
    write("settings.kvs", "KVS 1\nk\tv\nEND 1");
    EXPECT_EQ(reopen()->getStringForKey("k", ""), "v");
    EXPECT_TRUE(engine::loggedLines().empty());
}

TEST_F(UserDefaultTest, EmptyKeysAndNulBytesAreRefusedAndLogged) {
    UserDefault* store = UserDefault::getInstance();
    store->setStringForKey("", "x");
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

}  // namespace
