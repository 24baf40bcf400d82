// The second set's gates: the one test that the stage map and the victory popup
// open them through.

#include "menus/StageGate.h"

#include "data/CStaticDB.h"
#include "engine/UserDefault.h"
#include "engine/testing/MemoryStore.h"
#include "engine/testing/Recorders.h"
#include "engine/testing/ResetAll.h"
#include "profile/CPlayer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class StageGateTest : public ::testing::Test {
protected:
    // The store is put in place before the player is initialised, and m_pStore is kept so that a
    // test can compare the live entries with what was flushed.
    void SetUp() override {
        engine::testing::resetAll();
        m_pStore = engine::testing::useMemoryStore();
        CStaticDB::m_pThis = new CStaticDB();
        CStaticDB::m_pThis->init();
        m_pPlayer = CPlayer::Instance();
        m_pPlayer->init();
    }
    void TearDown() override { engine::testing::resetAll(); }

    // Stars on the leading stages of a set: three a stage, the rest on the next one.
    void giveStars(bool secondSet, unsigned stars) const {
        for (unsigned stage = 1; stage <= CPlayer::kStages; ++stage) {
            // With 25 stars, stages 1 to 8 get 3 each, stage 9 gets 1 and the rest get 0. Every
            // stage is written, so a call also replaces what an earlier one gave the set.
            const unsigned onStage = stars >= 3 * stage ? 3 : (stars > 3 * (stage - 1) ? stars - 3 * (stage - 1) : 0);
            if (secondSet) {
                m_pPlayer->setNewStageFinishedStars(stage, onStage, false);
            } else {
                m_pPlayer->setFinishedStars(stage, onStage, false);
            }
        }
    }

    std::shared_ptr<engine::testing::MemoryStore> m_pStore;
    CPlayer* m_pPlayer = nullptr;
};

TEST_F(StageGateTest, AClosedGateOpensForGoodAtItsStarsAndNotOneStarBelow) {
    struct Case {
        unsigned gate;
        bool secondSet;
        unsigned stars;
    };
    // Gate 1 counts classic stars, the others those of the second set. Gates 2 to 5 ask for 5
    // fewer than the full stars of the blocks before them: 30 - 5 = 25, 60 - 5 = 55 and so on.
    const Case cases[] = {{1, false, 120}, {2, true, 25}, {3, true, 55}, {4, true, 85}, {5, true, 115}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gate);
        giveStars(c.secondSet, c.stars - 1);
        EXPECT_FALSE(openStageGate(*m_pPlayer, c.gate));
        EXPECT_FALSE(m_pPlayer->isOpenStage(c.gate));

        giveStars(c.secondSet, c.stars);
        EXPECT_TRUE(openStageGate(*m_pPlayer, c.gate));
        EXPECT_TRUE(m_pPlayer->isOpenStage(c.gate));
        EXPECT_EQ(engine::UserDefault::getInstance()->entries(), m_pStore->persisted) << "the opening is flushed";

        // With no stars left in the set, a true result can come from the stored opening alone.
        giveStars(c.secondSet, 0);
        EXPECT_TRUE(openStageGate(*m_pPlayer, c.gate)) << "an open gate stays open";
    }
}

TEST_F(StageGateTest, TheStarsCountOnlyUpToTheFirstStageWithoutStarsAndOnlyInTheGatesBlocks) {
    giveStars(true, 150);
    // Stages 1 to 8 hold 24 stars and stage 10 another 3, which would reach 25 if the gap were
    // skipped. One star on stage 9 closes the gap, and the gate opens.
    m_pPlayer->setNewStageFinishedStars(9, 0, false);
    EXPECT_FALSE(openStageGate(*m_pPlayer, 2)) << "24 stars before the gap";
    m_pPlayer->setNewStageFinishedStars(9, 1, false);
    EXPECT_TRUE(openStageGate(*m_pPlayer, 2));

    // Gate 2 is open for good by now, so the check moves on to gate 3.
    giveStars(true, 0);
    giveStars(false, 150);
    EXPECT_FALSE(openStageGate(*m_pPlayer, 3)) << "classic stars do not open the second set's inner gates";
}

TEST_F(StageGateTest, AGateNumberOutsideOneToFiveIsNeverOpenAndWritesNothing) {
    giveStars(true, 150);
    giveStars(false, 150);
    // Counted after the stars are given, so that a write by the gate calls alone would change it.
    const std::size_t sets = engine::testing::storeSets().size();
    for (const unsigned gate : {0u, 6u}) {
        EXPECT_FALSE(openStageGate(*m_pPlayer, gate)) << gate;
    }
    EXPECT_EQ(engine::testing::storeSets().size(), sets);
}

TEST_F(StageGateTest, AGateStandsBeforeTheFirstStageOfEachBlockOfTenAndCostsItsNumber) {
    struct Case {
        unsigned stage;
        unsigned gate;
    };
    const Case cases[] = {{1, 1}, {11, 2}, {21, 3}, {31, 4}, {41, 5}, {0, 0}, {2, 0}, {10, 0}, {50, 0}, {51, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(stageGateBefore(c.stage), c.gate) << c.stage;
    }
    // Runs from 0 to 6, one past each end, where the price is 0.
    for (unsigned gate = 0; gate <= CPlayer::kGates + 1; ++gate) {
        const bool real = gate >= 1 && gate <= CPlayer::kGates;
        EXPECT_EQ(stageGatePrice(gate), real ? gate : 0u) << gate;
    }
}

}  // namespace
