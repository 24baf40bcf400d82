// The cutting games' data: the record tables, the lookups, the actions each
// sprite builds for itself, the one release and the start-up build.

#include "CutFixture.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/RepeatForever.h"
#include "engine/ResourceMisses.h"
#include "minigames/cut/CVNStaticDB.h"

#include <string>

namespace cut_popup_test {
namespace {

using CutStaticDB::CVNStaticDB;
using CutStaticDB::st_Cut_Animation;
using CutStaticDB::st_CutStage_DB;
using CutStaticDB::st_Enemy_DB;

using CutStaticDBTest = CutFixture;

// Runs init() on the shared instance on each call, even if start-up has already built the tables,
// so a test works on freshly built data. A failed init is reported but the pointer still comes
// back, and the reads that follow then fail on their own.
CVNStaticDB* builtData() {
    CVNStaticDB* data = CVNStaticDB::Instance();
    EXPECT_TRUE(data->init());
    return data;
}

// Samples both sides of each change in the table: kinds 7 and 8 differ in flight length (10
// against 8), 9 has its own scale, and from 10 on the flight is empty and the hit animation is
// shared. Up to kind 9 the hit entry carries the kind itself as its number, so kind 8 expects
// "Fly_Byhit_Burn_" with 8.
TEST_F(CutStaticDBTest, EnemyRecordsFollowTheirKinds) {
    const struct {
        unsigned kind;
        float scale;
        int baseScore;
        float throwShorten;
        st_Cut_Animation fly;
        st_Cut_Animation hit;
    } cases[] = {
        {1, 1.0f, 5, 0.3f, {"Fly_Fly_1_1_", 1, 10, 0.2f}, {"Fly_Byhit_Burn_", 1, 1, 0.2f}},
        {7, 1.0f, 5, 0.3f, {"Fly_Fly_7_1_", 1, 10, 0.2f}, {"Fly_Byhit_Burn_", 7, 1, 0.2f}},
        {8, 1.0f, 5, 0.3f, {"Fly_Fly_8_1_", 1, 8, 0.2f}, {"Fly_Byhit_Burn_", 8, 1, 0.2f}},
        {9, 0.5f, 5, 0.3f, {"Fly_Fly_9_1_", 1, 8, 0.2f}, {"Fly_Byhit_Burn_", 9, 1, 0.2f}},
        {10, 0.6f, 0, 0.1f, {}, {"Skill_2_", 1, 11, 0.1f}},
        {15, 0.6f, 0, 0.1f, {}, {"Skill_2_", 1, 11, 0.1f}},
    };
    const CVNStaticDB* data = builtData();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        // Declared inside the loop, so a field that the lookup forgets to fill can't pass on a
        // value left by the kind before.
        st_Enemy_DB record;
        ASSERT_TRUE(data->readEnemyFlyDB(record, c.kind));
        EXPECT_EQ(record.nKind, static_cast<int>(c.kind));
        EXPECT_EQ(record.ptStart, engine::Point(0, 0));
        EXPECT_EQ(record.ptEnd, engine::Point(0, 0));
        EXPECT_FLOAT_EQ(record.fEnterTime, 1.7f);
        EXPECT_FLOAT_EQ(record.fExitTime, 0.3f);
        EXPECT_FLOAT_EQ(record.fFallTime, 0.3f);
        EXPECT_FLOAT_EQ(record.fThrowShorten, c.throwShorten);
        EXPECT_FLOAT_EQ(record.fScale, c.scale);
        EXPECT_EQ(record.nBaseScore, c.baseScore);
        EXPECT_EQ(record.stFlyAnimation, c.fly);
        EXPECT_EQ(record.stHitAnimation, c.hit);
    }
    // The table above samples six kinds; this pass makes sure that no key between them is absent.
    for (unsigned kind = 1; kind <= CVNStaticDB::kEnemyKinds; ++kind) {
        st_Enemy_DB record;
        EXPECT_TRUE(data->readEnemyFlyDB(record, kind)) << kind;
    }
}

TEST_F(CutStaticDBTest, StarRecordsAndMissingKeysLeaveTheCallersRecord) {
    CVNStaticDB* data = builtData();
    // Indexed by mode - 1. The last two values fit the scores for two and three stars: in mode 3,
    // CutVictoryTest gets two stars with 800 (700 to 1000) and three with 1001.
    const st_CutStage_DB stars[] = {{0, 8000, 10000}, {0, 5000, 7000}, {0, 700, 1000}};
    for (unsigned mode = 1; mode <= 3; ++mode) {
        st_CutStage_DB record;
        ASSERT_TRUE(data->readCutStageDB(record, mode));
        EXPECT_EQ(record, stars[mode - 1]) << mode;
    }
    ASSERT_TRUE(data->init()) << "a rebuild keeps the same tables";
    st_CutStage_DB again;
    ASSERT_TRUE(data->readCutStageDB(again, 2));
    EXPECT_EQ(again, stars[1]);

    // The keys just outside the valid range 1 to 15.
    for (unsigned kind : {0u, 16u}) {
        st_Enemy_DB record;
        // A value no enemy record holds, so finding it again after the failed read shows that the
        // lookup returned false without writing to the caller's record.
        record.nKind = 77;
        EXPECT_FALSE(data->readEnemyFlyDB(record, kind)) << kind;
        EXPECT_EQ(record.nKind, 77);
    }
    for (unsigned mode : {0u, 4u}) {
        st_CutStage_DB record{1, 2, 3};
        EXPECT_FALSE(data->readCutStageDB(record, mode)) << mode;
        // The outer parentheses are needed: the preprocessor would otherwise take the commas
        // inside the braces as separators of macro arguments.
        EXPECT_EQ(record, (st_CutStage_DB{1, 2, 3}));
    }
}

// Each enemy builds its own action from its record, so two of one kind never
// share one: stopping one leaves the other flying.
TEST_F(CutStaticDBTest, TwoEnemiesOfOneKindRunTheirOwnActions) {
    st_Enemy_DB record;
    ASSERT_TRUE(builtData()->readEnemyFlyDB(record, 3));
    engine::Sprite* first = engine::Sprite::create();
    engine::Sprite* second = engine::Sprite::create();
    // The sprites have to hang in the running scene for the steps below to move their actions on.
    engine::Node* field = engine::Director::getInstance()->getRunningScene();
    field->addChild(first);
    field->addChild(second);
    engine::Animate* firstFlight = record.stFlyAnimation.createAction();
    engine::Animate* secondFlight = record.stFlyAnimation.createAction();
    ASSERT_NE(firstFlight, nullptr);
    ASSERT_NE(secondFlight, nullptr);
    EXPECT_NE(firstFlight, secondFlight);
    // The animation under the action must be separate too, not only the action that plays it; one
    // record therefore yields a new pair on each createAction() call.
    EXPECT_NE(firstFlight->getAnimation(), secondFlight->getAnimation());
    EXPECT_EQ(firstFlight->getAnimation()->getFrames().size(), 10u);
    first->runAction(engine::RepeatForever::create(firstFlight));
    second->runAction(engine::RepeatForever::create(secondFlight));

    engine::testing::advance(0.3);
    first->stopAllActions();
    // Taken after the stop, as the frame that must still be showing half a second later, while the
    // second sprite keeps its one running action.
    const std::string stopped = frameOf(first);
    engine::testing::advance(0.5);
    EXPECT_EQ(frameOf(first), stopped);
    EXPECT_EQ(second->getNumberOfRunningActions(), 1u);
    // rfind with start position 0 can match only at the beginning, so this is a prefix test; it
    // leaves open which of the flight's frames is showing.
    EXPECT_EQ(frameOf(second).rfind("Fly_Fly_3_1_", 0), 0u) << frameOf(second);

    // A default-built animation equals the empty flight that the records of kinds 10 and 15 carry,
    // so code that starts a flight has to expect null from createAction().
    st_Cut_Animation none;
    EXPECT_EQ(none.createAction(), nullptr) << "a pumpkin has no flight";
}

// The release clears m_pThis, and Instance() then makes and publishes a new object on demand.
// Pointers taken before a release must not be used after it, which is why the first builtData()
// result is dropped here.
TEST_F(CutStaticDBTest, TheNextReadAfterTheReleaseFindsEveryRecordAgain) {
    builtData();
    CVNStaticDB::destroyInstance();
    EXPECT_EQ(CVNStaticDB::m_pThis, nullptr);
    CVNStaticDB::destroyInstance();
    EXPECT_EQ(CVNStaticDB::m_pThis, nullptr) << "a second release does nothing";

    CVNStaticDB* data = builtData();
    EXPECT_EQ(CVNStaticDB::m_pThis, data);
    for (unsigned kind = 1; kind <= CVNStaticDB::kEnemyKinds; ++kind) {
        st_Enemy_DB record;
        EXPECT_TRUE(data->readEnemyFlyDB(record, kind)) << kind;
    }
}

// The loading scene's profile step builds the data before the sheets are
// loaded; the records hold no frames then, so nothing is missed.
TEST_F(CutStaticDBTest, StartUpBuildsTheDataAndTheManagersTeardownReleasesIt) {
    // Looks at m_pThis directly, since Instance() would create the object itself and hide a
    // start-up that never built it. The check is fatal because the next lines go through the
    // pointer.
    ASSERT_NE(CVNStaticDB::m_pThis, nullptr);
    st_Enemy_DB record;
    EXPECT_TRUE(CVNStaticDB::m_pThis->readEnemyFlyDB(record, 12));
    EXPECT_EQ(record.stHitAnimation.strBase, "Skill_2_");
    // Joined into one string so that a failure prints the kind and name of each missed resource
    // instead of just a count.
    std::string misses;
    for (const engine::ResourceMiss& miss : engine::resourceMisses()) {
        misses += miss.kind + " " + miss.name + "; ";
    }
    EXPECT_EQ(misses, "");

    CGameManager::destroyInstance();
    EXPECT_EQ(CVNStaticDB::m_pThis, nullptr);
}

}  // namespace
}  // namespace cut_popup_test
