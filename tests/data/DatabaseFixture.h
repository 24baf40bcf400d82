#pragma once

#include <gtest/gtest.h>

#include "data/CStaticDB.h"
#include "engine/testing/ResetAll.h"
#include "base/GameRandom.h"

// A database built from a seeded generator, fresh for every test.
class DatabaseTest : public ::testing::Test {
protected:
    static constexpr long kSeed = 1;

    void SetUp() override {
        engine::testing::resetAll();
        gameRandom().reset();
        gameRandom().srand48(kSeed);
        ASSERT_TRUE(db.init());
    }
    void TearDown() override { engine::testing::resetAll(); }

    CStaticDB db;
};
