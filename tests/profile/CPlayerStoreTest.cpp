/*
 * Checks that a player profile survives being stored and loaded again, using write and flush
 * records kept by the engine's test helpers. A game start is simulated by resetting every
 * singleton, taking the CPlayer instance and calling init on it. One fixture keeps a real settings
 * file in a temp folder, so tests can damage or cut its text between two starts. The other keeps
 * the store in memory, so a test can make saving fail partway through a reset. Most comparisons go
 * through a snapshot taken as plain strings, because a player reference must not be used after the
 * next start.
 */
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"
#include "engine/testing/MemoryStore.h"
#include "base/KXSettingsStore.h"
#include "profile/PlayerKeys.h"
#include "tests/profile/ProfileSnapshot.h"

namespace {

// Collects the keys in a set, so a key listed in two groups would count once. Comparing its size
// with the listed count therefore exposes duplicates.
std::set<std::string> allKeys() {
    std::set<std::string> keys;
    for (const PlayerKeys::Group& group : PlayerKeys::kAllGroups) {
        keys.insert(group.keys.begin(), group.keys.end());
    }
    return keys;
}

// Takes an index into the record of writes, so passing the record's size before an action leaves
// only the keys that action wrote. Repeated writes of one key collapse, and an index at or past
// the end gives an empty set.
std::set<std::string> keysWrittenSince(std::size_t first) {
    const auto& sets = engine::testing::storeSets();
    std::set<std::string> keys;
    for (std::size_t i = first; i < sets.size(); ++i) {
        keys.insert(sets[i].first);
    }
    return keys;
}

TEST(PlayerKeys, EveryKeyIsDistinctFourAsciiCharactersEvenIgnoringCase) {
    std::size_t listed = 0;
    // Two keys that differ only in case, such as "ab1C" and "AB1c", fold to the same text and
    // would bring this set below the listed count.
    std::set<std::string> folded;
    std::size_t leadingDigit = 0;
    for (const PlayerKeys::Group& group : PlayerKeys::kAllGroups) {
        for (const char* key : group.keys) {
            ++listed;
            const std::string text(key);
            // The assertion ends the test on a wrong length, so reading text[0] further down
            // always has a character to look at.
            ASSERT_EQ(text.size(), 4u) << group.name;
            std::string lower;
            for (char c : text) {
                // The cast is needed because passing a negative char value to isalnum, tolower or
                // isdigit is undefined.
                ASSERT_TRUE(std::isalnum(static_cast<unsigned char>(c))) << text;
                lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
            folded.insert(lower);
            leadingDigit += std::isdigit(static_cast<unsigned char>(text[0])) ? 1 : 0;
        }
    }
    // Gold, cakes and diamonds share their key with their adding setters but are listed once.
    EXPECT_EQ(listed, 480u);
    EXPECT_EQ(allKeys().size(), 480u);
    EXPECT_EQ(folded.size(), 480u);
    EXPECT_EQ(leadingDigit, 108u);
    // Counting and distinctness cannot notice two keys that trade places, so a few entries are
    // pinned to their position.
    EXPECT_STREQ(PlayerKeys::kAchieveState[41], "Tq7w");
    EXPECT_STREQ(PlayerKeys::kAchieveState[63], "Zp4e");
    EXPECT_STREQ(PlayerKeys::kFinishedStars[9], "yt5U");
}

// Two game starts on the same settings file in the same temp folder.
class CPlayerStoreFile : public ::testing::Test {
protected:
    // Resetting on both sides of a test keeps singletons and write records from leaking in from an
    // earlier test or out to a later one.
    void SetUp() override { engine::testing::resetAll(); }
    void TearDown() override { engine::testing::resetAll(); }

    // A fresh process: every singleton gone, the profile read again from the file.
    static CPlayer& nextStart() {
        // The reset drops the player handed out by an earlier call, so callers must copy what they
        // need, usually as a snapshot, before starting again.
        engine::testing::resetAll();
        CPlayer* player = CPlayer::Instance();
        player->init();
        return *player;
    }
    // The name is appended directly, so the writable path has to end with a separator. The log
    // lies beside this file under the same name plus ".log".
    std::string filePath() const { return harness.writablePath() + "settings.kvs"; }
    std::string fileText() const {
        // Binary mode leaves line ends untouched, so two readings can be compared byte for byte.
        std::ifstream in(filePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void writeFile(const std::string& text) const {
        // Truncation matters when the new text is shorter than the old one. The stream closes when
        // the function returns, so the next start sees the whole text.
        std::ofstream out(filePath(), std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Puts the whole stored profile into the snapshot and removes the log, as a compaction
    // does, so a test can edit the values in the snapshot's text.
    void compactStore() const {
        // This first reset makes the entries come from disk instead of from memory. The reset at
        // the end drops the store opened here, so the next start reads the rewritten file.
        engine::testing::resetAll();
        const auto entries = engine::UserDefault::getInstance()->entries();
        // The text is a header line, one line of key, tab and stored value for each entry, and a
        // closing line with the entry count, for example "END 480" for 480 entries.
        std::string text = "KVS 1\n";
        for (const auto& [key, value] : entries) {
            text += key + "\t" + value + "\n";
        }
        writeFile(text + "END " + std::to_string(entries.size()) + "\n");
        std::filesystem::remove(filePath() + ".log");
        engine::testing::resetAll();
    }

    // As a member it outlives every simulated start within one test, which is why the second start
    // finds the files of the first.
    engine::testing::Harness harness;
};

TEST_F(CPlayerStoreFile, NewProfileIsCompleteAndTheNextStartLoadsTheSameValues) {
    CPlayer& first = nextStart();
    EXPECT_TRUE(GetBoolForKXKey(PlayerKeys::kProfileExists, false));
    EXPECT_EQ(first.getSkillLvUp(1), 1u);
    EXPECT_EQ(first.getEquipSkill(1), 1u);
    EXPECT_EQ(first.getSkillSlots(), 1u);
    EXPECT_EQ(first.getProducerHp(12), 999u);
    EXPECT_EQ(first.getEndlessCheeseHpRatio(), 100u);
    EXPECT_EQ(first.getArrowCarryNums(1), 3u);
    EXPECT_TRUE(first.isInited());
    // Every key is written, "eflf" false first and true last, and every write is flushed.
    const auto& sets = engine::testing::storeSets();
    EXPECT_EQ(keysWrittenSince(0), allKeys());
    // The 480 keys are written once each and the completeness flag a second time, which makes 481.
    EXPECT_EQ(sets.size(), 481u);
    EXPECT_EQ(engine::testing::storeFlushes(), std::vector<bool>(481, true));
    // The key's own name goes into the encryption, so a stored text belongs to one key. The false
    // flag comes before any value, so a creation that stops early is not taken for a complete
    // profile.
    EXPECT_EQ(sets.front(), (std::pair<std::string, std::string>("eflf", EncryptKXBase64Key("false", "eflf"))));
    EXPECT_EQ(sets.back(), (std::pair<std::string, std::string>("eflf", EncryptKXBase64Key("true", "eflf"))));
    // Taken now because the next start replaces the player that `first` refers to.
    const auto written = profile_test::snapshot(first);

    const std::string fileBefore = fileText();
    CPlayer& second = nextStart();
    EXPECT_TRUE(engine::hasLoggedLine("CPlayer::init"));
    // The reset inside nextStart empties the write record, so an empty record here means that
    // loading a complete profile stored nothing.
    EXPECT_TRUE(engine::testing::storeSets().empty());
    EXPECT_TRUE(engine::testing::storeFlushes().empty());
    EXPECT_EQ(profile_test::snapshot(second), written);
    EXPECT_EQ(fileText(), fileBefore);
}

TEST_F(CPlayerStoreFile, EverySetterKeyIsReadBackByTheLoader) {
    CPlayer& first = nextStart();
    // Marks the end of the writes made by creating the profile, which would otherwise already
    // cover every key and hide a setter that writes none.
    const std::size_t before = engine::testing::storeSets().size();
    profile_test::fillEveryValue(first, 1000);
    // The setters between them write every key of the table and no other.
    std::set<std::string> written = keysWrittenSince(before);
    // The fill has no setter for the completeness flag, so its key is added by hand before the
    // comparison with the full table.
    written.insert(PlayerKeys::kProfileExists);
    EXPECT_EQ(written, allKeys());
    const auto filled = profile_test::snapshot(first);

    CPlayer& second = nextStart();
    // These three exceed 2147483647, the largest signed 32-bit value, so they would come back
    // changed if the stored text were read into a signed int.
    EXPECT_EQ(second.getGold(), 3000000000u);
    EXPECT_EQ(second.getDiamond(), 4294967295u);
    EXPECT_EQ(second.getEndlessCountMax(), 2147483648u);
    EXPECT_EQ(profile_test::snapshot(second), filled);
}

TEST_F(CPlayerStoreFile, ResetOverAPlayedProfileRewritesEveryValue) {
    CPlayer& player = nextStart();
    const auto fresh = profile_test::snapshot(player);
    profile_test::fillEveryValue(player, 2000);
    player.initConfigFiles();
    // The first comparison covers the values in memory and the second those on disk. The second
    // must come last, because its nextStart drops `player`.
    EXPECT_EQ(profile_test::snapshot(player), fresh);
    EXPECT_EQ(profile_test::snapshot(nextStart()), fresh);
}

TEST_F(CPlayerStoreFile, DamagedValueInTheFileReadsAsItsDefaultAndIsNotRewritten) {
    CPlayer& first = nextStart();
    first.setGold(1234, false);
    first.setCake(77, false);
    // Only this call asks for a flush, which also carries the gold and cake values set just before
    // it to disk.
    first.setFinishedStars(3, 2, true);
    compactStore();

    // The gold entry now holds the cakes' text: a value copied under another key.
    std::string text = fileText();
    const std::string goldText = EncryptKXBase64Key("1234", "2dUl");
    const std::string cakeText = EncryptKXBase64Key("77", "dKMw");
    const std::size_t at = text.find("2dUl\t" + goldText);
    ASSERT_NE(at, std::string::npos);
    // The offset of 5 skips the four characters of the key and the tab. The two encrypted texts
    // may differ in length, so the old length is removed and the new text is inserted whole.
    text.replace(at + 5, goldText.size(), cakeText);
    writeFile(text);

    CPlayer& second = nextStart();
    // The text was encrypted for another key, so gold falls back to its default of 0 while its
    // neighbours load normally.
    EXPECT_EQ(second.getGold(), 0u);
    EXPECT_EQ(second.getCake(), 77u);
    EXPECT_EQ(second.getFinishedStars(3), 2u);
    EXPECT_TRUE(engine::testing::storeSets().empty());
    EXPECT_EQ(fileText(), text);
}

TEST_F(CPlayerStoreFile, FileCutShortKeepsTheIntactValuesAndMakesNoNewProfile) {
    CPlayer& first = nextStart();
    first.setGold(4321, false);
    first.setOpenSound(false, false);
    first.setCorpseScore(555, true);
    compactStore();

    // Cut in the middle of the last entry; the lines before it are whole.
    const std::string text = fileText();
    // Two characters before "END" lies the last character of the final entry, just ahead of its
    // line end. Searching backwards from there finds the line end in front of that entry.
    const std::size_t lastEntry = text.rfind('\n', text.rfind("END") - 2);
    // Nine characters from that position are the line end, the four-character key, the tab and
    // three characters of the value, so the entry breaks off inside its value.
    writeFile(text.substr(0, lastEntry + 9));

    CPlayer& second = nextStart();
    EXPECT_EQ(second.getGold(), 4321u);
    EXPECT_FALSE(second.isOpenSound());
    EXPECT_EQ(second.getCorpseScore(), 555u);
    // No writes means the completeness flag was still read as true. Had it been lost, init would
    // have made a new profile and recorded its writes.
    EXPECT_TRUE(engine::testing::storeSets().empty());
}

// The settings file as the memory backend, so a test can make the disk stop
// taking writes halfway through, as if the game had been killed there.
class CPlayerInterrupted : public ::testing::Test {
protected:
    // The backend is put in place after the reset and before anything opens the store, the same
    // order nextStart follows.
    void SetUp() override {
        engine::testing::resetAll();
        engine::UserDefault::setBackend(memory);
    }
    void TearDown() override { engine::testing::resetAll(); }

    // The memory store belongs to the fixture, so what it has persisted carries over the reset
    // like a disk. Clearing failSaves lets the new start save again after an interrupted one.
    CPlayer& nextStart() {
        engine::testing::resetAll();
        engine::UserDefault::setBackend(memory);
        memory->failSaves = false;
        CPlayer* player = CPlayer::Instance();
        player->init();
        return *player;
    }

    // Makes every later save fail when the profile posts the message.
    class Killer : public engine::Node {
    public:
        void onMsg(unsigned) { memory->failSaves = true; }
        // Not owned. It must be set before the message can arrive, and the fixture's shared
        // pointer keeps the store alive beyond the killer.
        engine::testing::MemoryStore* memory = nullptr;
    };

    std::shared_ptr<engine::testing::MemoryStore> memory = std::make_shared<engine::testing::MemoryStore>();
};

TEST_F(CPlayerInterrupted, ResetCutShortIsMadeAgainAtTheNextStart) {
    CPlayer& first = nextStart();
    first.setGold(500, true);
    first.setShareAchievemet(7, true, true);
    CPlayer& second = nextStart();
    ASSERT_EQ(second.getGold(), 500u);

    // The reset dies while the spiders are being written.
    auto* killer = new Killer();
    // The killer gets its store and enters before it is registered, and it leaves only after the
    // reset has run, so it is active when the spider message is posted.
    killer->memory = memory.get();
    killer->onEnter();
    second.registerMsgFunction(E_PLAYER_MSG_SPIDER_UNLOCKED, killer, &Killer::onMsg);
    second.initConfigFiles();
    killer->onExit();
    killer->release();
    // The disk holds the flag false and the values reset so far, each flushed as it was written.
    EXPECT_EQ(memory->persisted["eflf"], EncryptKXBase64Key("false", "eflf"));
    EXPECT_EQ(memory->persisted["2dUl"], EncryptKXBase64Key("0", "2dUl"));
    EXPECT_EQ(memory->persisted["xCX0"], EncryptKXBase64Key("true", "xCX0"));  // not reached yet

    CPlayer& third = nextStart();
    // A full count shows that the reset is not resumed where it stopped, since that would need
    // fewer writes.
    EXPECT_EQ(engine::testing::storeSets().size(), 481u);  // made again from the start
    EXPECT_EQ(third.getGold(), 0u);
    EXPECT_FALSE(third.isShareAchievemet(7));
    EXPECT_EQ(third.getAchieveState(7), 0u);
    const auto remade = profile_test::snapshot(third);
    CPlayer& fourth = nextStart();
    EXPECT_TRUE(engine::testing::storeSets().empty());
    EXPECT_EQ(profile_test::snapshot(fourth), remade);
}

TEST_F(CPlayerInterrupted, LoadDefaultsOfAStoreHoldingOnlyTheCompletenessFlag) {
    // With the flag true and nothing else stored, init takes the loading path and each missing key
    // yields its load default. The flush is needed so that the flag outlasts the reset in
    // nextStart.
    SetBoolForKXKey(PlayerKeys::kProfileExists, true);
    engine::UserDefault::getInstance()->flush();
    CPlayer& player = nextStart();
    EXPECT_TRUE(player.isOpenKilledFlies());
    EXPECT_FALSE(player.isCorpseOpenContinue());
    EXPECT_EQ(player.getArrowCarryNums(1), 1u);
    for (unsigned kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(player.getCorpseBuyArrowNums(kind), 1u);
    }
    EXPECT_EQ(player.getSkillLvUp(1), 1u);
    EXPECT_EQ(player.getEquipSkill(1), 1u);
    EXPECT_EQ(player.getSkillSlots(), 1u);
    EXPECT_EQ(player.getEndlessCount(), 1u);
    EXPECT_EQ(player.getEndlessCheeseHpRatio(), 100u);
    EXPECT_EQ(player.getProducerHp(1), 999u);
    EXPECT_EQ(player.getLanguage(), "_cn");
    EXPECT_TRUE(engine::testing::storeSets().empty());

    // Every other load default is the value a new profile writes.
    const auto loaded = profile_test::snapshot(player);
    // Without the flag the next start creates a profile instead of loading one. The loaded values
    // are already held as strings, so they outlive that start.
    memory->persisted.clear();
    const auto made = profile_test::snapshot(nextStart());
    ASSERT_EQ(loaded.size(), made.size());
    std::vector<std::string> differing;
    // Comparing by position works because a snapshot has a fixed order, and the size check above
    // keeps made[i] in range.
    for (std::size_t i = 0; i < loaded.size(); ++i) {
        if (loaded[i] != made[i]) {
            differing.push_back(loaded[i]);
        }
    }
    // The list shows the loaded side of each difference. For example, "carry[1]=1" is here because
    // a missing key loads as 1 while a new profile holds 3.
    EXPECT_EQ(differing,
              (std::vector<std::string>{"repeller[0]=1", "carry[1]=1", "corpseRefills[1]=1", "corpseRefills[2]=1",
                                        "corpseRefills[3]=1", "corpseRefills[4]=1", "corpseContinue[0]=0"}));
}

TEST_F(CPlayerInterrupted, BeforeInitTheProfileHoldsItsConstructorDefaultsAndWritesNothing) {
    SetIntegerForKXKey(PlayerKeys::kGold, 70);  // a stored profile is not read before init
    // Fetching the instance without calling init leaves only what the constructor set.
    const CPlayer& p = *CPlayer::Instance();
    EXPECT_FALSE(p.isInited());
    EXPECT_FALSE(p.isHaveConfig());
    EXPECT_EQ(p.getGold(), 0u);
    EXPECT_EQ(p.getLanguage(), "_cn");
    EXPECT_TRUE(p.isOpenSound());
    EXPECT_TRUE(p.isOpenAudioEffect());
    EXPECT_FALSE(p.isOpenKilledFlies());
    // These four differ from a new profile.
    EXPECT_EQ(p.getSkillLvUp(1), 0u);
    EXPECT_EQ(p.getSkillSlots(), 0u);
    EXPECT_EQ(p.getEquipSkill(1), 0u);
    EXPECT_EQ(p.getArrowCarryNums(1), 1u);
    EXPECT_EQ(p.getEndlessCount(), 1u);
    EXPECT_EQ(p.getEndlessCheeseHpRatio(), 100u);
    EXPECT_EQ(p.getProducerHp(1), 999u);
    EXPECT_EQ(p.getProducerHp(12), 999u);
    EXPECT_EQ(p.getCorpseCout(), 1u);
    EXPECT_EQ(p.getCorpseCakeNums(), 1u);
    EXPECT_TRUE(p.isCorpseOpenContinue());
    for (unsigned kind = 1; kind <= 4; ++kind) {
        EXPECT_EQ(p.getCorpseArrowNums(kind), 1u);
        EXPECT_EQ(p.getCorpseBuyArrowNums(kind), 0u);
        EXPECT_EQ(p.getSpiderInfo(kind), st_Spider_DB{});
    }
    for (unsigned id = 1; id <= 16; ++id) {
        EXPECT_EQ(p.getSkillInfo(id), st_Skill_Info{});
    }
    // The single recorded write is the gold value this test stored itself, so neither the
    // constructor nor the getters wrote anything.
    EXPECT_EQ(engine::testing::storeSets().size(), 1u);
}

}  // namespace
