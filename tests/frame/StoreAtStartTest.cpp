// The settings store's damaged and odd files as the game meets them: the real start through the
// loading scene, on the harness's temp folder, and the start after it.

#include "../engine_io/FolderLock.h"
#include "../engine_io/StoreFiles.h"

#include "engine/Log.h"
#include "engine/StoreJournal.h"
#include "engine/testing/Harness.h"
#include "frame/AppDelegate.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine_io_test::FolderLock;

// The logo's frames, then the loading scene's steps up to the title menu.
constexpr int kLoadingFrames = 120 + 59;
const std::string kSnapshot = "settings.kvs";
const std::string kLog = "settings.kvs.log";
const std::string kAside = "settings.kvs.damaged-1";
constexpr unsigned kEarnedGold = 4321;

class StoreAtStartTest : public engine_io_test::StoreFiles {
protected:
    fs::file_type typeAt(const std::string& name) const { return fs::symlink_status(path(name)).type(); }

    // A run of the game as a fresh process: launched and played through the loading scene.
    CPlayer& start() {
        engine::testing::resetAll();
        EXPECT_TRUE(harness.launch(new AppDelegate()));
        engine::testing::steps(kLoadingFrames);
        EXPECT_EQ(CGameManager::Instance()->m_iCurrState, E_SCENE_LOGIN) << "loading finished";
        EXPECT_TRUE(CPlayer::Instance()->isInited());
        return *CPlayer::Instance();
    }

    // The first start on an empty folder makes the new profile; the player earns gold and
    // switches the music off, and the game is stopped.
    void playFirstStart() {
        CPlayer& player = start();
        EXPECT_EQ(player.getGold(), 0u);
        EXPECT_EQ(player.getCake(), 0u);
        EXPECT_EQ(player.getDiamond(), 0u);
        EXPECT_TRUE(player.isOpenSound());
        EXPECT_EQ(player.getSkillSlots(), 1u);
        EXPECT_EQ(player.getProducerHp(1), 999u);
        EXPECT_EQ(player.getArrowCarryNums(1), 3u);
        player.setGold(kEarnedGold, false);
        player.setOpenSound(false, true);
        engine::testing::resetAll();
    }

    // The stored profile of the first start, not a new one.
    static void expectEarnedProfile(const CPlayer& player) {
        EXPECT_EQ(player.getGold(), kEarnedGold);
        EXPECT_FALSE(player.isOpenSound());
    }

    // The store's own lines logged since the last start began.
    static std::vector<std::string> storeLines() {
        std::vector<std::string> lines;
        for (const std::string& line : engine::loggedLines()) {
            if (line.starts_with("[engine] settings store")) {
                lines.push_back(line);
            }
        }
        return lines;
    }

    // The engine's compaction: the whole stored profile in the snapshot, the log empty.
    // Returns the number of entries.
    std::size_t compact() const {
        engine::StoreJournal journal(harness.writablePath());
        const engine::StoreJournal::Entries entries = journal.load();
        EXPECT_TRUE(journal.save(entries));
        EXPECT_EQ(read(kLog), "");
        return entries.size();
    }

    // The whole stored profile in the log and no snapshot, as before any compaction.
    // Returns the number of entries.
    std::size_t moveIntoLog() const {
        const engine::StoreJournal::Entries entries = engine::StoreJournal(harness.writablePath()).load();
        fs::remove(path(kSnapshot));
        fs::remove(path(kLog));
        std::set<std::string> keys;
        for (const auto& entry : entries) {
            keys.insert(entry.first);
        }
        engine::StoreJournal journal(harness.writablePath());
        journal.load();
        EXPECT_TRUE(journal.saveChanges(entries, keys));
        EXPECT_EQ(typeAt(kSnapshot), fs::file_type::not_found);
        return entries.size();
    }

    // A flush the game is killed in the middle of: it sets the gold and tears its only record.
    void tearAGoldFlush() const {
        engine::testing::resetAll();
        CPlayer::Instance()->init();
        CPlayer::Instance()->setGold(1, true);
        engine::testing::resetAll();
        const std::string records = read(kLog);
        ASSERT_FALSE(records.empty());
        write(kLog, records.substr(0, records.size() - 1));
    }

    // Two starts after the first, with the profile in the log and a thing the maker puts at the
    // snapshot's name: it is moved aside at the first of them, said so once, and both find the
    // earned profile.
    void startOverThingAtTheSnapshotsName(const std::function<void()>& makeThing, fs::file_type type) {
        playFirstStart();
        const std::size_t entries = moveIntoLog();
        makeThing();

        ::alarm(10);  // a start that waits on a pipe ends the run instead of hanging it
        expectEarnedProfile(start());
        ::alarm(0);
        EXPECT_EQ(storeLines(), keptAside(kAside, entries));
        EXPECT_EQ(typeAt(kAside), type);
        EXPECT_EQ(typeAt(kSnapshot), fs::file_type::regular);

        expectEarnedProfile(start());
        EXPECT_TRUE(storeLines().empty());
        EXPECT_EQ(typeAt(kAside), type);
    }
};

std::string replacedAll(std::string text, const std::string& from, const std::string& to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

// Each damage to the stored files after a first start; the two starts after it still find the
// earned profile. A damaged snapshot is kept aside once and said so once; the harmless changes
// and a torn last flush leave no word and no file behind.
TEST_F(StoreAtStartTest, DamagedFilesKeepTheProfileOverTheNextTwoStarts) {
    const auto endLine = [](std::size_t count) { return "END " + std::to_string(count) + "\n"; };
    const struct {
        const char* what;
        bool damage;
        std::function<std::string(const std::string&, std::size_t)> edit;
    } cases[] = {
        {"one more newline", false, [](const std::string& text, std::size_t) { return text + "\n"; }},
        {"CRLF line ends", false, [](const std::string& text, std::size_t) { return replacedAll(text, "\n", "\r\n"); }},
        {"wrong END count", true,
         [&](const std::string& text, std::size_t n) { return replacedAll(text, endLine(n), endLine(n + 1)); }},
        {"missing END", true,
         [&](const std::string& text, std::size_t n) { return replacedAll(text, endLine(n), ""); }},
        {"bad escape", true,
         [&](const std::string& text, std::size_t n) {
             return replacedAll(text, endLine(n), "~bad\tone \\q escape\n" + endLine(n + 1));
         }},
        {"torn last log record", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearFolder();
        playFirstStart();
        const std::size_t entries = compact();
        std::string damaged;
        if (c.edit) {
            damaged = c.edit(read(kSnapshot), entries);
            ASSERT_NE(damaged, read(kSnapshot));
            write(kSnapshot, damaged);
        } else {
            tearAGoldFlush();
        }

        expectEarnedProfile(start());
        const std::vector<std::string> said = c.damage ? keptAside(kAside, entries) : std::vector<std::string>{};
        EXPECT_EQ(storeLines(), said);
        EXPECT_EQ(typeAt(kAside), c.damage ? fs::file_type::regular : fs::file_type::not_found);
        EXPECT_EQ(read(kAside), c.damage ? damaged : "");

        expectEarnedProfile(start());
        EXPECT_TRUE(storeLines().empty());
        const std::vector<std::string> expectedNames =
            c.damage ? std::vector<std::string>{kSnapshot, kAside, kLog} : std::vector<std::string>{kSnapshot, kLog};
        EXPECT_EQ(names(), expectedNames);
    }
}

// A thing at the snapshot's name that cannot be read as a file is moved aside as it is, without
// waiting on it; the profile the log holds is kept and written back as a new snapshot.
TEST_F(StoreAtStartTest, PipeOrFolderAtTheSnapshotsNameIsMovedAside) {
    const struct {
        const char* what;
        fs::file_type type;
    } odd[] = {
        {"pipe", fs::file_type::fifo},
        {"folder", fs::file_type::directory},
    };
    for (const auto& c : odd) {
        SCOPED_TRACE(c.what);
        clearFolder();
        startOverThingAtTheSnapshotsName(
            [&] {
                if (c.type == fs::file_type::fifo) {
                    ASSERT_EQ(::mkfifo(path(kSnapshot).c_str(), 0644), 0);
                    return;
                }
                fs::create_directory(path(kSnapshot));
                write(kSnapshot + "/inside", "kept");
            },
            c.type);
    }
}

TEST_F(StoreAtStartTest, SnapshotThatCannotBeReadIsMovedAside) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "every file can be read with root's rights";
    }
    startOverThingAtTheSnapshotsName(
        [&] {
            write(kSnapshot, "KVS 1\nEND 0\n");
            fs::permissions(path(kSnapshot), fs::perms::none);
        },
        fs::file_type::regular);
}

// When the pipe cannot be moved aside, the game starts on what the log holds and plays in
// memory: one line says so, and nothing in the folder is written, so the next start with the
// folder free again finds the stored profile.
TEST_F(StoreAtStartTest, PipeThatCannotBeMovedAsideLeavesTheGameInMemoryAndTheFolderUntouched) {
    playFirstStart();
    moveIntoLog();
    ASSERT_EQ(::mkfifo(path(kSnapshot).c_str(), 0644), 0);
    const std::vector<std::string> before = names();
    const std::string logBytes = read(kLog);
    {
        FolderLock lock(harness.writablePath());
        if (!lock.locked()) {
            GTEST_SKIP() << "this file system cannot make the folder refuse changes";
        }
        ::alarm(10);
        CPlayer& player = start();
        ::alarm(0);
        expectEarnedProfile(player);
        player.setGold(99, true);
        EXPECT_EQ(player.getGold(), 99u);
        const std::vector<std::string> said = storeLines();
        ASSERT_EQ(said.size(), 1u);
        EXPECT_TRUE(said[0].starts_with("[engine] settings store damaged and settings.kvs could not be kept aside ("));
        EXPECT_TRUE(said[0].ends_with("); working in memory only"));
        engine::testing::resetAll();
        EXPECT_EQ(names(), before);
        EXPECT_EQ(read(kLog), logBytes);
        EXPECT_EQ(typeAt(kSnapshot), fs::file_type::fifo);
    }

    ::alarm(10);
    expectEarnedProfile(start());
    ::alarm(0);
    EXPECT_EQ(typeAt(kAside), fs::file_type::fifo);
}

}  // namespace
