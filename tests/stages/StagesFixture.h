#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "data/CStaticDB.h"
#include "data/st_Stage_DB.h"
#include "engine/testing/ResetAll.h"
#include "base/GameRandom.h"

// The 100 campaign stages as a built database hands them out, read once per
// test suite (the tables never change after the build).
class CampaignStagesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::testing::resetAll();
        gameRandom().srand48(1);
        CStaticDB db;
        ASSERT_TRUE(db.init());
        s_stages.assign(101, st_Stage_DB());
        for (unsigned s = 1; s <= 100; ++s) {
            ASSERT_TRUE(db.readStageDB(s_stages[s], static_cast<unsigned char>(s)));
        }
        engine::testing::resetAll();
    }
    static void TearDownTestSuite() { s_stages.clear(); }

    void SetUp() override { engine::testing::resetAll(); }
    void TearDown() override { engine::testing::resetAll(); }

    // Stage 1 to 100.
    static const st_Stage_DB& stage(unsigned s) { return s_stages.at(s); }
    static const std::vector<st_Fly_Group_DB>& groups(unsigned s) { return stage(s).flyGroups; }

    static inline std::vector<st_Stage_DB> s_stages;
};
