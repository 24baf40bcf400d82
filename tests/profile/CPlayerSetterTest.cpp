/*
 * Checks the setters of CPlayer: which arguments they refuse, what they write to the store, when
 * they flush and which messages they post. The fixture subscribes one Listener to each message id
 * from 0 to 18 and notes how many writes and flushes exist after setup, so a test sees only what
 * its own calls cause. Listeners can run a probe while a message is being delivered, which shows
 * what a handler would read at that moment. The last test covers the star totals.
 */
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "data/CStaticDB.h"
#include "engine/UserDefault.h"
#include "engine/testing/MemoryStore.h"
#include "engine/testing/Recorders.h"
#include "engine/testing/ResetAll.h"
#include "base/KXSettingsStore.h"
#include "tests/profile/ProfileSnapshot.h"

namespace {

using Post = std::pair<unsigned, unsigned>;  // message id, argument

// Listens to one message id and records (id, argument), running a probe first.
class Listener : public engine::Node {
public:
    Listener(unsigned id, std::vector<Post>& log) : m_id(id), m_log(&log) {}
    // The probe runs before the post is recorded and inside the setter's call, so it sees the
    // player as a real handler would.
    void onMsg(unsigned value) {
        if (probe) {
            probe();
        }
        m_log->emplace_back(m_id, value);
    }
    std::function<void()> probe;

private:
    unsigned m_id;
    std::vector<Post>* m_log;
};

// Members shared by the tests: posts fills through the listeners, while setsBefore and
// flushesBefore mark where a test's own store calls begin.
class CPlayerSetterTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        engine::testing::useMemoryStore();
        CStaticDB::m_pThis = new CStaticDB();
        CStaticDB::m_pThis->init();
        player = CPlayer::Instance();
        player->init();
        // Ids are registered in rising order from 0, so listeners[id] hears message id. onEnter
        // puts the node into the running state, without which its messages would be skipped.
        for (unsigned id = 0; id <= 18; ++id) {
            auto* node = new Listener(id, posts);
            node->onEnter();
            player->registerMsgFunction(static_cast<unsigned short>(id), node, &Listener::onMsg);
            listeners.push_back(node);
        }
        // Setup itself may have posted or written, so the log is emptied and the marks are taken
        // last.
        posts.clear();
        setsBefore = engine::testing::storeSets().size();
        flushesBefore = engine::testing::storeFlushes().size();
    }
    void TearDown() override {
        // The nodes were made with new and belong to no parent, so the fixture gives up its own
        // reference here.
        for (Listener* node : listeners) {
            node->onExit();
            node->release();
        }
        engine::testing::resetAll();
    }

    // Returns the writes after the mark as key and encrypted text, in the order they were made. A
    // test may move the mark forward to leave out its own preparation.
    std::vector<std::pair<std::string, std::string>> newSets() const {
        const auto& sets = engine::testing::storeSets();
        return {sets.begin() + static_cast<std::ptrdiff_t>(setsBefore), sets.end()};
    }
    std::size_t newFlushes() const { return engine::testing::storeFlushes().size() - flushesBefore; }
    // The store holds values encrypted with their own storage key, so the expected text is built
    // the same way.
    static std::pair<std::string, std::string> written(const char* key, const std::string& value) {
        return {key, EncryptKXBase64Key(value, key)};
    }

    CPlayer* player = nullptr;
    std::vector<Post> posts;
    std::vector<Listener*> listeners;
    std::size_t setsBefore = 0;
    std::size_t flushesBefore = 0;
};

TEST_F(CPlayerSetterTest, IndexOutsideItsRangeChangesWritesAndPostsNothing) {
    CPlayer& p = *player;
    const auto before = profile_test::snapshot(p);
    // The calls pass true, so one that was wrongly accepted would also show as a write and a
    // flush. Most break the index; setFinishedStars(10, 4) has a valid stage with too many stars.
    const std::vector<std::function<bool()>> refused = {
        [&] { return p.setSkillLvUp(0, 2, true); },           [&] { return p.setSkillLvUp(13, 1, true); },
        [&] { return p.setEquipSkill(6, 1, true); },          [&] { return p.setItemSaveProgress(8, 1, true); },
        [&] { return p.setItemUseNums(13, 1, true); },        [&] { return p.setSkillIntensifyLv(4, 1, true); },
        [&] { return p.setItemSlotsOpen(0, true, true); },    [&] { return p.setSpiderUnlocked(5, true, true); },
        [&] { return p.setSpiderCanUse(0, true, true); },     [&] { return p.setSpiderIntensifyLv(5, 1, true); },
        [&] { return p.setSpiderFollowersNums(0, 1, true); }, [&] { return p.setEquipSpider(3, 1, true); },
        [&] { return p.setEquipSpider(0, 1, true); },         [&] { return p.setFinishedStars(51, 3, true); },
        [&] { return p.setFinishedStars(10, 4, true); },      [&] { return p.setNewStageFinishedStars(0, 1, true); },
        [&] { return p.setAchieveState(103, 1, true); },      [&] { return p.setAchieveState(0, 1, true); },
        [&] { return p.setShareAchievemet(0, true, true); },  [&] { return p.setSkillUsed(9, true, true); },
        [&] { return p.setGuideView(11, true, true); },       [&] { return p.setProducerHp(0, 5, true); },
        [&] { return p.setProducerHp(13, 5, true); },         [&] { return p.setFinishShare(0, true, true); },
        [&] { return p.setArrowCarryNums(5, 1, true); },      [&] { return p.setCorpseArrowNums(0, 1, true); },
        [&] { return p.setOpenGame(5, true, true); },         [&] { return p.setCutFliesScore(0, 1, true); },
    };
    for (std::size_t i = 0; i < refused.size(); ++i) {
        EXPECT_FALSE(refused[i]()) << "case " << i;
    }
    // These setters return nothing, so only the unchanged snapshot and the empty logs can show
    // that they refused.
    p.setOpenStage(0, true, true);
    p.setOpenStage(6, true, true);
    p.setKillNums(14, 1, true);
    p.setKillNumsBySkill(0, 1, true);
    p.setUseTwoSkillPass(5, true, true);
    p.setSkillEffectNums(13, 1, true);
    p.setCorpseBuyArrowNums(0, 1, true);
    p.setCorpseBuyArrowNums(5, 1, true);

    EXPECT_EQ(profile_test::snapshot(p), before);
    EXPECT_TRUE(newSets().empty());
    EXPECT_EQ(newFlushes(), 0u);
    EXPECT_TRUE(posts.empty());
    // Getters with an index outside the range return 0.
    EXPECT_EQ(p.getSkillLvUp(13), 0u);
    EXPECT_EQ(p.getAchieveState(0), 0u);
    EXPECT_EQ(p.getProducerHp(13), 0u);
}

TEST_F(CPlayerSetterTest, KeysValuesAndFlushesFollowTheSetterConventions) {
    CPlayer& p = *player;
    EXPECT_TRUE(p.setFinishedStars(10, 3, true));
    EXPECT_TRUE(p.setAchieveState(42, 7, false));  // states are not range-checked
    EXPECT_TRUE(p.setAchieveState(64, 2, false));
    // The gold is 0 already, yet the write must appear: setters do not compare with the old value.
    p.setGold(0, false);  // unchanged values are written too
    p.setEndlessCountMax(7, false);
    // Below the stored maximum of 7, so it is dropped without a write, and the list that follows
    // ends with 7.
    p.setEndlessCountMax(5, false);
    EXPECT_EQ(newSets(), (std::vector<std::pair<std::string, std::string>>{written("yt5U", "3"), written("Tq7w", "7"),
                                                                           written("Zp4e", "2"), written("2dUl", "0"),
                                                                           written("mnWi", "7")}));
    // Only the first call passed true. The others wrote to the store but left the flush to a later
    // call.
    EXPECT_EQ(newFlushes(), 1u);
    EXPECT_EQ(p.getEndlessCountMax(), 7u);
    EXPECT_EQ(GetIntegerForKXKey("mnWi", 0), 7);
}

TEST_F(CPlayerSetterTest, AddingSettersRaiseTheTotalsWithAFlushAndSaturate) {
    CPlayer& p = *player;
    p.setGold(50, false);
    p.setGoldTotal(900, false);
    posts.clear();
    // Leaves the two preparing writes out of newSets. The flush mark stays where setup put it,
    // since those calls passed false and did not flush.
    setsBefore = engine::testing::storeSets().size();
    p.setGoldSetup(100, false);
    EXPECT_EQ(p.getGold(), 150u);
    EXPECT_EQ(p.getGoldTotal(), 1000u);
    // Gold 50 + 100 is written first, then the total 900 + 100. The flush happens although false
    // was passed, and unlike setGold the call posts no message.
    EXPECT_EQ(newSets(),
              (std::vector<std::pair<std::string, std::string>>{written("2dUl", "150"), written("33ol", "1000")}));
    EXPECT_EQ(newFlushes(), 1u);
    EXPECT_TRUE(posts.empty());

    p.setCakeSetup(UINT_MAX, true);
    // Adding to a full counter must keep it full; a plain unsigned sum would wrap round to 4.
    p.setCakeSetup(5, true);
    p.setDiamond(4000000000u, false);
    // The sum of 4400000000 exceeds 4294967295 and is held there instead of wrapping to 105032704.
    p.setDiamondSetup(400000000u, false);
    EXPECT_EQ(p.getCake(), UINT_MAX);
    EXPECT_EQ(p.getCakeTotal(), UINT_MAX);
    EXPECT_EQ(p.getDiamond(), UINT_MAX);
    EXPECT_EQ(GetIntegerForKXKey("dKMw", 0), -1);  // the signed text of 2^32 - 1
}

TEST_F(CPlayerSetterTest, ItemValuesWithoutPersistStayInMemory) {
    CPlayer& p = *player;
    EXPECT_TRUE(p.setItemUseNums(10, 3, false));
    EXPECT_TRUE(p.setItemSaveProgress(9, 5, false));
    EXPECT_EQ(p.getItemUseNums(10), 3u);
    EXPECT_EQ(p.getItemSaveProgress(9), 5u);
    // For these item values false means that nothing is written at all, unlike the gold setters,
    // which write and only skip the flush.
    EXPECT_TRUE(newSets().empty());
    // Both posts come from setItemUseNums, 8 and then 10, each with the item id. Saving progress
    // posts nothing.
    EXPECT_EQ(posts, (std::vector<Post>{{8, 10}, {10, 10}}));
    EXPECT_TRUE(p.setItemSaveProgress(12, 6, true));
    EXPECT_EQ(newSets(), (std::vector<std::pair<std::string, std::string>>{written("fsHd", "6")}));
    EXPECT_EQ(newFlushes(), 1u);
}

TEST_F(CPlayerSetterTest, EachSetterPostsItsMessagesAfterStoring) {
    CPlayer& p = *player;
    // The expected lists also fix the order. A level change posts its own message first and then
    // the one for the derived record, such as 4 and then 6 for skill 3.
    struct Case {
        const char* name;
        std::function<void()> call;
        std::vector<Post> expected;
    };
    const std::vector<Case> cases = {
        {"language", [&] { p.setLanguage("_en", true); }, {{0, 0}}},
        {"gold", [&] { p.setGold(5, true); }, {{1, 0}}},
        {"cakes", [&] { p.setCake(5, true); }, {{2, 0}}},
        {"diamonds", [&] { p.setDiamond(5, true); }, {{3, 0}}},
        {"skill level", [&] { p.setSkillLvUp(3, 2, true); }, {{4, 3}, {6, 3}}},
        {"equip skill", [&] { p.setEquipSkill(4, 2, true); }, {{5, 4}}},
        {"talent", [&] { p.setSkillIntensifyLv(2, 1, true); }, {{11, 2}, {7, 2}}},
        {"item stock", [&] { p.setItemUseNums(12, 2, true); }, {{8, 12}, {10, 12}}},
        {"equip item", [&] { p.setEquipItem(11, true); }, {{9, 0}}},
        {"spider unlocked", [&] { p.setSpiderUnlocked(2, true, true); }, {{12, 2}}},
        {"spider usable", [&] { p.setSpiderCanUse(3, true, true); }, {{13, 3}}},
        {"spider level", [&] { p.setSpiderIntensifyLv(4, 2, true); }, {{14, 4}, {17, 4}}},
        {"equip spider", [&] { p.setEquipSpider(2, 1, true); }, {{15, 2}}},
        {"followers", [&] { p.setSpiderFollowersNums(3, 2, true); }, {{16, 0}}},
        {"achievement", [&] { p.setAchieveState(17, 1, true); }, {{18, 17}}},
        {"silent",
         [&] {
             p.setOpenSound(false, true);
             p.setGoldTotal(1, true);
             p.setItemSaveProgress(10, 1, true);
             p.setFinishedStars(1, 1, true);
             p.setShareAchievemet(1, true, true);
             p.setKillNums(1, 1, true);
         },
         {}},
    };
    for (const Case& c : cases) {
        // The cases share one player and build on each other's values, so only the log is emptied
        // between them.
        posts.clear();
        c.call();
        EXPECT_EQ(posts, c.expected) << c.name;
    }
}

TEST_F(CPlayerSetterTest, HandlersSeeTheNewValueAlreadyStoredAndDerived) {
    CPlayer& p = *player;
    std::vector<std::string> seen;
    listeners[4]->probe = [&] {
        // Pairs the value in memory with the one read back from the store. The default of -1 would
        // show up if the message came before the write.
        seen.push_back(std::to_string(p.getSkillLvUp(3)) + "/" + std::to_string(GetIntegerForKXKey("WPF6", -1)));
    };
    listeners[6]->probe = [&] { seen.push_back(std::to_string(p.getSkillInfo(3).reach)); };
    const unsigned baseReach = p.getSkillInfo(3).reach;
    p.setSkillLvUp(3, 2, true);
    // The reach must really differ between the levels, or the probe could not tell a renewed
    // record from an old one.
    EXPECT_NE(p.getSkillInfo(3).reach, baseReach);
    EXPECT_EQ(seen, (std::vector<std::string>{"2/2", std::to_string(p.getSkillInfo(3).reach)}));

    // A subscriber that has left the scene is skipped; the others still hear.
    listeners[1]->onExit();
    auto* other = new Listener(1, posts);
    other->onEnter();
    p.registerMsgFunction(E_PLAYER_MSG_GOLD, other, &Listener::onMsg);
    // A second registration of the same node is kept, so one change reaches it twice.
    p.registerMsgFunction(E_PLAYER_MSG_GOLD, other, &Listener::onMsg);
    posts.clear();
    p.setGold(9, false);
    EXPECT_EQ(posts, (std::vector<Post>{{1, 0}, {1, 0}}));
    // Removes a single registration, so the node still hears the next change once.
    p.removeMsgFunction(E_PLAYER_MSG_GOLD, other);
    posts.clear();
    p.setGold(10, false);
    EXPECT_EQ(posts, (std::vector<Post>{{1, 0}}));
    other->onExit();
    other->release();
    // Puts the listener back into the running state, so that the onExit in TearDown has its
    // matching onEnter.
    listeners[1]->onEnter();
}

TEST_F(CPlayerSetterTest, StarTotalsCountOnlyTheLeadingStarredStages) {
    CPlayer& p = *player;
    p.setFinishedStars(1, 3, false);
    p.setFinishedStars(2, 1, false);
    p.setFinishedStars(4, 2, false);
    // Stage 3 has no stars and ends the run, so the total is 3 + 1 = 4 and the two stars of stage
    // 4 do not count.
    EXPECT_EQ(p.getCurrFinishedStage(), 2u);
    EXPECT_EQ(p.getFinishedStarsTotal(), 4u);
    EXPECT_EQ(p.getNewStageFinishedStarsNums(0), 0u);
    for (unsigned stage = 1; stage <= 50; ++stage) {
        p.setNewStageFinishedStars(stage, 3, false);
    }
    EXPECT_EQ(p.getCurrFinishedNewStage(), 50u);
    EXPECT_EQ(p.getNewStageFinishedStarsNums(50), 150u);
    // The argument is the number of stages to sum from the first. Past 50 it adds nothing more: 50
    // x 3 = 150 either way, while 7 gives 21.
    EXPECT_EQ(p.getNewStageFinishedStarsNums(99), 150u);
    EXPECT_EQ(p.getNewStageFinishedStarsNums(7), 21u);
}

}  // namespace
