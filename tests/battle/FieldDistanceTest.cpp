#include "battle/FieldDistance.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

namespace {

// The points at the bound's distance from the centre in the eight directions
// of the compass and between, and each nudged by a few units in the last place
// of either coordinate: the cases where the square and the root may disagree.
std::vector<engine::Point> pointsAround(const engine::Point& centre, float bound) {
    std::vector<engine::Point> points;
    constexpr float kDiagonal = 0.70710678f;
    const engine::Point directions[] = {{1.0f, 0.0f},  {0.0f, 1.0f},           {-1.0f, 0.0f},
                                        {0.0f, -1.0f}, {kDiagonal, kDiagonal}, {-kDiagonal, kDiagonal},
                                        {0.6f, 0.8f},  {-0.28f, -0.96f}};
    for (const engine::Point& direction : directions) {
        const engine::Point on = centre + direction * bound;
        for (int nudge = -3; nudge <= 3; ++nudge) {
            float x = on.x;
            float y = on.y;
            for (int step = 0; step < std::abs(nudge); ++step) {
                x = std::nextafter(x, nudge > 0 ? 1e9f : -1e9f);
                y = std::nextafter(y, nudge > 0 ? -1e9f : 1e9f);
            }
            points.emplace_back(x, on.y);
            points.emplace_back(on.x, y);
            points.emplace_back(x, y);
        }
    }
    return points;
}

// Both tests answer as the comparisons on the distance itself: at the bound,
// a unit in the last place around it, far off and at the centre, for the
// fractional and whole bounds the battle uses and for a bound of 0.
TEST(FieldDistanceTest, TheTestsAnswerAsTheDistanceComparedWithTheBound) {
    const engine::Point centres[] = {{480.0f, 320.0f}, {101.65625f, 320.0f}, {0.0f, 0.0f}, {959.5f, 1.25f}};
    const float bounds[] = {0.0f, 1.0f, 25.0f, 40.0f, 89.5f, 90.0f, 117.0f, 378.34375f, 640.0f};
    unsigned within = 0;
    unsigned beyond = 0;
    for (const engine::Point& centre : centres) {
        for (const float bound : bounds) {
            std::vector<engine::Point> points = pointsAround(centre, bound);
            points.push_back(centre);
            points.push_back(centre + engine::Point(2000.0f, -1500.0f));
            for (const engine::Point& point : points) {
                const float distance = centre.distance(point);
                EXPECT_EQ(isCloserThan(centre, point, bound), distance < bound)
                    << "from (" << point.x << ", " << point.y << ") to bound " << bound;
                EXPECT_EQ(isWithin(centre, point, bound), distance <= bound)
                    << "from (" << point.x << ", " << point.y << ") to bound " << bound;
                within += distance <= bound ? 1 : 0;
                beyond += distance > bound ? 1 : 0;
            }
        }
    }
    EXPECT_GT(within, 100u) << "the cases reach both sides of the bounds";
    EXPECT_GT(beyond, 100u);
}

// Many points all over the field against the radii of the flies, the spiders'
// reaches and the cakes, as a check beyond the chosen edges.
TEST(FieldDistanceTest, PointsAllOverTheFieldAnswerAsTheirDistances) {
    std::mt19937 generator(7);
    std::uniform_real_distribution<float> x(0.0f, 960.0f);
    std::uniform_real_distribution<float> y(0.0f, 640.0f);
    std::uniform_int_distribution<int> radius(0, 200);
    for (int i = 0; i < 20000; ++i) {
        const engine::Point a(x(generator), y(generator));
        const engine::Point b(x(generator) / 8.0f + a.x / 2.0f, y(generator) / 8.0f + a.y / 2.0f);
        const auto bound = static_cast<float>(radius(generator));
        ASSERT_EQ(isCloserThan(a, b, bound), a.distance(b) < bound) << i;
        ASSERT_EQ(isWithin(a, b, bound), a.distance(b) <= bound) << i;
    }
}

// The square is the one whose root is the distance: their roots are the very
// distances, also where two squares share one root.
TEST(FieldDistanceTest, TheSquareIsTheOneUnderTheDistance) {
    const engine::Point fly(480.0f, 320.0f);
    const engine::Point earlier(101.65625f, 320.0f);
    const engine::Point later(101.671875f, 323.4375f);
    EXPECT_EQ(std::sqrt(squaredDistance(earlier, fly)), earlier.distance(fly));
    EXPECT_EQ(std::sqrt(squaredDistance(fly, later)), fly.distance(later));
    EXPECT_LT(squaredDistance(later, fly), squaredDistance(earlier, fly));
    EXPECT_EQ(later.distance(fly), earlier.distance(fly)) << "two squares, one distance";
}

}  // namespace
