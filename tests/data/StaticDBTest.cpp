/*
 * Checks the static game database as its callers see it: which tables init() builds and logs, what
 * the readers answer before and after it, and which scores the getters give. Each test runs on a
 * freshly reset engine, because the captured log, the game's random generator and the CStaticDB
 * singleton pointer outlive a single test. Readers return a bool and fill an output argument, so
 * several checks load that argument with a marker value first and then look whether it was kept or
 * overwritten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatabaseFixture.h"
#include "engine/Log.h"

namespace {

// Searching backwards from position 0 can match only at the beginning, so rfind acts as a prefix
// test here. Lines logged by anything else drop out and the order of the rest is kept.
std::vector<std::string> databaseLines() {
    std::vector<std::string> lines;
    for (const std::string& line : engine::loggedLines()) {
        if (line.rfind("CStaticDB::", 0) == 0) {
            lines.push_back(line);
        }
    }
    return lines;
}

class FreshDatabase : public ::testing::Test {
protected:
    void SetUp() override { engine::testing::resetAll(); }
    // Runs even when a test ends early at a failed ASSERT, so the next one still finds a reset
    // engine.
    void TearDown() override { engine::testing::resetAll(); }
};

TEST_F(FreshDatabase, InitBuildsTheTablesInOrderAndLogsEachBuilderThatLogs) {
    CStaticDB db;
    ASSERT_TRUE(db.init());
    const std::vector<std::string> expected = {
        "CStaticDB::init",
        "CStaticDB::_initStagesDB",
        "CStaticDB::_initIntensifyPic",
        "CStaticDB::_initSkillInfo",
        "CStaticDB::_initSkillIntensify",
        "CStaticDB::_initSkillLvUp",
        "CStaticDB::_initSkillSlotDB",
        "CStaticDB::_initItemSlotDB",
        "CStaticDB::_initSpiderDB",
        "CStaticDB::_initAchieveDB",
        "CStaticDB::_initGuideDB",
        "CStaticDB::_initSmallGameOpenInfo",
    };
    // Compares the whole list, so a missing, extra or swapped line fails the test.
    EXPECT_EQ(databaseLines(), expected);
}

TEST_F(FreshDatabase, ASecondInitChangesNothing) {
    gameRandom().srand48(7);
    CStaticDB db;
    ASSERT_TRUE(db.init());
    st_Stage_DB before;
    ASSERT_TRUE(db.readStageDB(before, 72));
    // Drops the lines of the first init(), so the empty log expected at the end speaks for the
    // second call alone.
    engine::clearCapturedLines();
    const auto draws = gameRandom().drawCount();

    EXPECT_TRUE(db.init());

    EXPECT_EQ(db.getShopDB().size(), 9u);
    EXPECT_EQ(db.getAchieveNums(), 102u);
    st_Stage_DB after;
    ASSERT_TRUE(db.readStageDB(after, 72));
    EXPECT_EQ(after, before);
    EXPECT_EQ(gameRandom().drawCount(), draws);
    EXPECT_TRUE(databaseLines().empty());
}

TEST_F(FreshDatabase, BeforeInitTheTablesAreEmptyButStageZeroAndTheEndlessStageAnswer) {
    CStaticDB db;
    st_Stage_DB stage;
    // A marker value: the failed read of stage 1 must leave 42 in place, while the read of stage 0
    // succeeds and replaces it with defaults.
    stage.stage = 42;
    EXPECT_FALSE(db.readStageDB(stage, 1));
    EXPECT_EQ(stage.stage, 42u);
    EXPECT_TRUE(db.readStageDB(stage, 0));
    EXPECT_EQ(stage, st_Stage_DB());

    st_Endless_Stage_DB endless;
    endless.pause = 3.0f;
    EXPECT_TRUE(db.readEndlessInfo(endless));
    EXPECT_EQ(endless, st_Endless_Stage_DB());
    st_Endless_Fly_DB layout;
    layout.background = 9;
    EXPECT_FALSE(db.readEndlessFlyDB(0, 1, layout));
    EXPECT_EQ(layout.background, 9u);

    st_Skill_Info skill;
    st_Skill_LvUp steps;
    st_Skill_Intensify talent;
    st_Skill_Slot_DB skillSlot;
    st_Item_Slot_DB itemSlot;
    st_Spider_DB spider;
    st_Intensify_Pic pic;
    st_Small_Game_Open game;
    std::vector<std::string> guide = {"kept"};
    EXPECT_FALSE(db.readSkillInfo(skill, 1));
    EXPECT_FALSE(db.readSkillLvUp(steps, 1));
    EXPECT_FALSE(db.readSkillIntensify(talent, 1));
    EXPECT_FALSE(db.readSkillSlotDB(skillSlot, 1));
    EXPECT_FALSE(db.readItemSlotDB(itemSlot, 1));
    EXPECT_FALSE(db.readSpiderInfo(spider, 1));
    EXPECT_FALSE(db.readIntensifyPic(pic, 0));
    EXPECT_FALSE(db.readSmallGameOpenInfo(game, 1));
    EXPECT_FALSE(db.readGuideDB(guide, 1));
    EXPECT_EQ(guide, std::vector<std::string>{"kept"});

    EXPECT_EQ(db.getAchieveNums(), 0u);
    EXPECT_EQ(db.getAchieveDB(1), st_Achieve_DB());
    EXPECT_EQ(db.getScoreByGetAchieve(1), 0u);
    EXPECT_FALSE(db.IsAchieveVeto(63));
    EXPECT_TRUE(db.getShopDB().empty());
    // Tips are made on request, not stored.
    EXPECT_FALSE(db.getLoadingRandDialog(0).empty());
}

TEST_F(FreshDatabase, EndlessLookupsRefuseLayoutsOutsideTheTableAndDrawFromTheGameGenerator) {
    CStaticDB db;
    ASSERT_TRUE(db.init());
    // Index 20 is the first one past the table. 4000000000 would turn negative in a signed 32-bit
    // integer and slip past an upper bound checked on signed values.
    for (unsigned index : {20u, 4000000000u}) {
        st_Endless_Fly_DB layout;
        layout.background = 9;
        EXPECT_FALSE(db.readEndlessFlyDB(index, 1, layout)) << index;
        EXPECT_EQ(layout.background, 9u);
    }
    gameRandom().srand48(99);
    // The same seed gives both generators the same sequence. One extra or missing draw in
    // randEndlessStages() would shift them apart and break the comparisons.
    engine::Rand48 reference;
    reference.srand48(99);
    for (int i = 0; i < 200; ++i) {
        const unsigned index = db.randEndlessStages();
        EXPECT_LT(index, 20u);
        EXPECT_EQ(index, static_cast<unsigned>(reference.lrand48() % 20));
    }
}

TEST_F(FreshDatabase, TheTestResetDeletesTheSingleton) {
    // The test hands the object to m_pThis and doesn't delete it itself.
    CStaticDB::m_pThis = new CStaticDB();
    ASSERT_TRUE(CStaticDB::m_pThis->init());
    engine::testing::resetAll();
    EXPECT_EQ(CStaticDB::m_pThis, nullptr);
}

TEST_F(FreshDatabase, ScoreGettersFollowTheirTablesAndZeroOutsideThem) {
    // init() isn't called, so these scores must not depend on built tables.
    const CStaticDB db;
    const unsigned kills[] = {0, 1, 2, 1, 1, 2, 2, 0, 1, 3, 0, 0, 0, 0};
    for (unsigned type = 0; type < std::size(kills); ++type) {
        EXPECT_EQ(db.getScoreByKilledFly(type), kills[type]) << "fly type " << type;
    }
    const unsigned levelUps[] = {0, 15, 30, 90, 200, 500, 0};
    for (unsigned level = 0; level < std::size(levelUps); ++level) {
        EXPECT_EQ(db.getScoreBySkillLvUp(level), levelUps[level]) << "from level " << level;
    }
    const unsigned items[] = {0, 20, 30, 40, 60, 0};
    // The array starts at item 8, hence the offset: item 9 reads items[1] and expects 20. Items 8
    // and 13 border the scoring range and give 0.
    for (unsigned item = 8; item <= 13; ++item) {
        EXPECT_EQ(db.getScoreByUseItem(item), items[item - 8]) << "item " << item;
    }
    const unsigned spiders[] = {0, 20, 50, 100, 500, 0};
    for (unsigned kind = 0; kind <= 5; ++kind) {
        EXPECT_EQ(db.getScoreByGetSpider(kind), spiders[kind]) << "spider " << kind;
    }
    EXPECT_EQ(db.getScoreByGetSkill(), 20u);
    EXPECT_EQ(db.getScoreByGetItem(), 20u);
    EXPECT_EQ(db.getScoreBySkillIntensify(0), 0u);
    EXPECT_EQ(db.getScoreBySkillIntensify(55), 550u);
    EXPECT_EQ(db.getScoreBySpiderIntensify(4, 30), 600u);
}

}  // namespace
