// Reaching, touching and eating the cakes, driven by the engine's clock.

#include "FlyFixture.h"

#include <ostream>
#include <vector>

namespace battle_test {
namespace {

using engine::Point;

// Tests that need a touching fly place it 30 px from this point, inside the cake's radius of 40.
const Point kCake(480.0f, 320.0f);

// A fly that far right of a cake of radius 40 (reach 50 more): locked or not
// after its first update.
struct ReachCase {
    float distance;
    bool locked;
};

void PrintTo(const ReachCase& c, std::ostream* out) {
    *out << c.distance << "px";
}

class ReachTest : public FlyFixture, public ::testing::WithParamInterface<ReachCase> {};

// The limit is 40 + 50 = 90 px and is itself outside: a fly at 90 flies on, one at 89.99 locks.
// Once locked, it takes the cake's centre as both its destination and its target.
TEST_P(ReachTest, AFlyLocksOnlyWhenStrictlyWithinTheCakesRadiusAndFifty) {
    placeCakes({cakeAt(kCake)});
    CFlyBase* fly = addFly(flyRecordAt(Point(kCake.x + GetParam().distance, kCake.y)));
    ASSERT_NE(fly, nullptr);
    frame();
    EXPECT_EQ(fly->m_bLockCheese, GetParam().locked);
    if (GetParam().locked) {
        EXPECT_EQ(fly->m_ptDest, kCake);
        EXPECT_EQ(fly->m_ptTarget, kCake);
        // Cakes are numbered from 1 in the order they are placed, and 0 stands for no cake.
        EXPECT_EQ(fly->m_iCheeseTag, 1);
        EXPECT_FALSE(fly->isFlipX()) << "a fly right of its cake faces left";
    }
}

INSTANTIATE_TEST_SUITE_P(Fly, ReachTest,
                         ::testing::Values(ReachCase{90.0f, false}, ReachCase{89.99f, true}, ReachCase{120.0f, false},
                                           ReachCase{60.0f, true}));

// A hit of a radius at that distance from a fly of radius 32: reaches it or not.
struct HitReachCase {
    float distance;
    unsigned radius;
    bool hit;
};

void PrintTo(const HitReachCase& c, std::ostream* out) {
    *out << c.distance << "px r" << c.radius;
}

class HitReachTest : public FlyFixture, public ::testing::WithParamInterface<HitReachCase> {};

// Here the limit is included, unlike the reach for a cake: a hit of radius 50 on a fly of radius
// 32 lands at 82 px and misses at 82.01. A hit of radius 0 still lands anywhere within the fly's
// own radius.
TEST_P(HitReachTest, AHitReachesAFlyUpToBothRadiiIncluded) {
    placeCakes({cakeAt(Point(100.0f, 600.0f))});
    CFlyBase* fly = addFly(flyRecordAt(kCake));
    ASSERT_NE(fly, nullptr);
    // The distances in the table are worked out for this radius, so a different one stops the test
    // before it can mislead.
    ASSERT_EQ(fly->m_iRadius, 32u) << "half the height of 80 x 0.8";
    const HitReachCase& reach = GetParam();
    EXPECT_EQ(fly->checkColision(Point(kCake.x, kCake.y + reach.distance), reach.radius), reach.hit);
}

INSTANTIATE_TEST_SUITE_P(Fly, HitReachTest,
                         ::testing::Values(HitReachCase{82.0f, 50, true}, HitReachCase{82.01f, 50, false},
                                           HitReachCase{32.0f, 0, true}, HitReachCase{0.0f, 0, true}));

// The record's scale is multiplied by 0.8 before the height is halved, and the fraction is cut
// off. The boss has a box twice as high, 160 instead of 80.
TEST_F(FlyFixture, TheRadiusIsHalfTheScaledHeightOfTheFlysBox) {
    placeCakes({cakeAt(Point(100.0f, 600.0f))});
    st_Fly_DB record = flyRecordAt(kCake);
    record.scale = 0.7f;
    CFlyBase* small = addFly(record);
    record.type = E_FLY_BOSS;
    record.scale = 1.0f;
    CFlyBase* boss = addFly(record);
    ASSERT_NE(small, nullptr);
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(small->m_iRadius, 22u) << "80 x 0.56 = 44.8, half 22.4, truncated";
    EXPECT_EQ(boss->m_iRadius, 64u) << "160 x 0.8 = 128";
    EXPECT_FLOAT_EQ(small->getScale(), 0.7f * 0.8f);
}

// The cake starts with 300, so bites of 100 on frames 2, 6 and 10 finish it. The fly leaves the
// eating state 3 in the same update as its last bite.
TEST_F(FlyFixture, OneFlyBitesEveryHalfSecondFromTheFrameAfterItTouchesAndEatsTheCakeToNothing) {
    placeCakes({cakeAt(kCake)});
    st_Fly_DB record = flyRecordAt(Point(kCake.x + 30.0f, kCake.y));
    record.bite = 100;
    CFlyBase* fly = addFly(record);
    ASSERT_NE(fly, nullptr);
    CCheese* cake = m_pCore->m_pCheeseLayer->getCheese(1);
    ASSERT_NE(cake, nullptr);

    std::vector<unsigned> health;
    std::vector<unsigned> states;
    for (int i = 0; i < 10; ++i) {
        frame();
        health.push_back(cake->m_iHp);
        states.push_back(fly->m_iState);
    }
    // Frame 1 touches, frame 2 bites, then a bite every 4 frames of 0.125 s.
    EXPECT_EQ(health, (std::vector<unsigned>{300, 200, 200, 200, 200, 100, 100, 100, 100, 0}));
    EXPECT_EQ(states, (std::vector<unsigned>{3, 3, 3, 3, 3, 3, 3, 3, 3, 1}));
    EXPECT_FALSE(m_pCore->m_pCheeseLayer->isExistCheese(1));
    EXPECT_EQ(fly->m_iCheeseTag, 0) << "no cake is left to seek";
    EXPECT_EQ(fly->m_ptTarget, Point(480.0f, 320.0f));

    // One more frame lets the battle take note of the eaten cake: the live count drops to 0 and
    // the stage ends.
    frame();
    EXPECT_EQ(m_pCore->m_pCheeseLayer->m_iLiveCheeseNums, 0u);
    EXPECT_TRUE(m_pCore->m_bBattleOver) << "the last bite loses the stage";
}

TEST_F(FlyFixture, AFlyWhoseCakeWasEatenUpStopsAtItsNextBiteAndSeeksTheNextNearest) {
    const Point otherCake(800.0f, 320.0f);
    placeCakes({cakeAt(kCake, 100), cakeAt(otherCake)});
    st_Fly_DB record = flyRecordAt(Point(kCake.x - 30.0f, kCake.y));
    record.bite = 100;
    CFlyBase* eater = addFly(record);
    // The same record is reused for the second fly; a rectangle without width or height fixes its
    // start at one point, 30 px below the cake's centre in y.
    record.appear = st_Appear_Info(6, engine::Rect(kCake.x, kCake.y - 30.0f, 0.0f, 0.0f));
    record.bite = 10;
    CFlyBase* late = addFly(record);
    ASSERT_NE(eater, nullptr);
    ASSERT_NE(late, nullptr);

    frame();
    ASSERT_EQ(eater->m_iState, 3u);
    ASSERT_EQ(late->m_iState, 3u);
    // Both flies are due to bite in this frame. The one added first empties the cake, and the
    // other finds it gone in the same update, goes back to flying and turns to cake 2.
    frame();
    EXPECT_FALSE(m_pCore->m_pCheeseLayer->isExistCheese(1)) << "the first fly's bite takes the last 100";
    EXPECT_EQ(late->m_iState, 1u);
    EXPECT_EQ(late->m_iCheeseTag, 2);
    EXPECT_EQ(late->m_ptTarget, otherCake);
    // The late fly's own bite of 10 is not carried over to the new cake, which would otherwise
    // stand at 290.
    EXPECT_EQ(m_pCore->m_pCheeseLayer->getCheese(2)->m_iHp, 300u);
}

}  // namespace
}  // namespace battle_test
