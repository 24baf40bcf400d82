/*
 * Checks a seeded generator against fixed sequences, then the scripted values that can stand in
 * for its draws, along with its record of draws and seeds.
 */
#include "engine/Rand48.h"

#include <gtest/gtest.h>

namespace {

TEST(Rand48, MatchesTheCLibraryVectors) {
    engine::Rand48 r;
    r.srand48(0);
    EXPECT_EQ(r.lrand48(), 366850414);
    EXPECT_EQ(r.lrand48(), 1610402240);
    EXPECT_EQ(r.lrand48(), 206956554);

    r.srand48(12345);
    EXPECT_EQ(r.lrand48(), 483889296);
    EXPECT_EQ(r.lrand48(), 1973930609);
    EXPECT_EQ(r.lrand48(), 444188209);
    long last = 0;
    // Three values are already drawn, so counting from 4 leaves the 941st draw in last.
    for (int i = 4; i <= 941; ++i) {
        last = r.lrand48();
    }
    EXPECT_EQ(last, 1722571017);

    r.srand48(12345);
    EXPECT_DOUBLE_EQ(r.drand48(), 0.22532851279629895);
}

TEST(Rand48, ScriptedValuesComeFirstAndSeedsAreRecorded) {
    engine::Rand48 r;
    r.srand48(7);
    r.queueScripted({5, 9});
    r.setTrace(true);
    EXPECT_EQ(r.lrand48(), 5);
    EXPECT_EQ(r.lrand48(), 9);
    EXPECT_EQ(r.drawCount(), 2u);
    // Scripted values count as draws and are traced too.
    EXPECT_EQ(r.trace(), (std::vector<long>{5, 9}));
    EXPECT_EQ(r.seeds(), (std::vector<long>{7}));
}

}  // namespace
