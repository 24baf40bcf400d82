/*
 * Checks the table of fly groups for the 100 campaign stages against figures written out by hand.
 * Some stages are compared row by row, and the rest are covered by totals, bounds, sets of values
 * and relations between stages. The small helpers at the top reduce a stage's rows to one number
 * or answer, and the tests combine them while looping over stages 1 to 100. Several figures depend
 * on each other, so changing a row usually means updating the kill target, the figures of its fly
 * type and the summary of its stage together.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <tuple>
#include <utility>
#include <vector>

#include "data/StageRecordMakers.h"
#include "data/stages/CStageFlyGroupTable.h"
#include "tests/stages/DesignRow.h"
#include "tests/stages/StagesFixture.h"
#include "widgets/KXCommon.h"

namespace {

using Point = std::pair<float, float>;

// The kill targets of the 100 stages as the stage table publishes them.
constexpr unsigned kFlyTotals[101] = {
    0,   11,  13,  19,  34,  29,  33,  39,  53,  50,  74,  41,  63,  138, 75,  43,  59,  66,  76,  106, 124,
    54,  87,  61,  80,  110, 43,  66,  93,  105, 142, 21,  40,  27,  60,  49,  80,  96,  110, 142, 163, 103,
    124, 146, 153, 176, 94,  121, 145, 152, 188, 100, 125, 133, 173, 183, 54,  87,  130, 210, 224, 37,  47,
    65,  73,  85,  59,  70,  80,  142, 162, 53,  50,  62,  79,  100, 37,  20,  28,  40,  52,  184, 225, 163,
    101, 53,  184, 225, 163, 101, 53,  184, 225, 163, 101, 53,  184, 231, 183, 101, 88};

// Gold and flour flies are left out of a stage's kill target. Every other type counts.
bool counted(const st_Fly_Group_DB& g) {
    return g.fly.type != E_FLY_GOLD && g.fly.type != E_FLY_FLOUR;
}

// Adds up flies and not rows, so a group of 18 contributes 18.
unsigned countable(const std::vector<st_Fly_Group_DB>& gs) {
    unsigned n = 0;
    for (const auto& g : gs) {
        n += counted(g) ? g.count : 0;
    }
    return n;
}

// Together with countable this gives the number of flies in a stage, since no campaign row holds
// gold flies.
unsigned flour(const std::vector<st_Fly_Group_DB>& gs) {
    unsigned n = 0;
    for (const auto& g : gs) {
        n += g.fly.type == E_FLY_FLOUR ? g.count : 0;
    }
    return n;
}

// Looks at every row because the latest release need not be in the last one. In stage 46 the rows
// starting at 3 with a window of 150 end at 153, long after the boss that starts at 80. An empty
// list gives 0.
unsigned lastRelease(const std::vector<st_Fly_Group_DB>& gs) {
    unsigned last = 0;
    for (const auto& g : gs) {
        last = std::max(last, g.start + g.window);
    }
    return last;
}

// Rows with equal starts still count as ascending, because the comparison is strict.
bool ascending(const std::vector<st_Fly_Group_DB>& gs) {
    return std::is_sorted(gs.begin(), gs.end(), [](const auto& a, const auto& b) { return a.start < b.start; });
}

// Kind 6 carries its own rectangle, and one without width or height is a single point. Other kinds
// hold a zero rectangle too, so the kind has to be tested as well. The zero rectangle in stage 22
// is left out because the tests treat it as a case of its own.
bool isPointEntry(unsigned stage, const st_Fly_Group_DB& g) {
    const engine::Rect& r = g.fly.appear.rect;
    const bool zero = r == engine::Rect(0.0f, 0.0f, 0.0f, 0.0f);
    return g.fly.appear.kind == 6 && r.size.width == 0.0f && r.size.height == 0.0f && !(stage == 22 && zero);
}

// Only meaningful for rows that pass isPointEntry, where the origin is the whole rectangle.
Point entryPoint(const st_Fly_Group_DB& g) {
    return {g.fly.appear.rect.origin.x, g.fly.appear.rect.origin.y};
}

using Row = DesignRow;

// The size assertion keeps got[i] in range, but it only leaves this helper and the calling test
// goes on. That is why each message names its stage.
void expectRows(unsigned stageNo, const std::vector<st_Fly_Group_DB>& got, const std::vector<Row>& want) {
    ASSERT_EQ(got.size(), want.size()) << "stage " << stageNo;
    for (size_t i = 0; i < want.size(); ++i) {
        EXPECT_EQ(got[i], groupOf(want[i])) << "stage " << stageNo << " row " << i + 1;
    }
}

using Stages = CampaignStagesTest;

TEST_F(Stages, TheRowsGivenWholeAreReproducedInOrder) {
    const Row a{0, 0, 0, 1, 60, 10, 64, 0.8f, 3, 220, 256, 4};
    const Row b{0, 0, 0, 3, 90, 8, 52, 0.8f, 4, 220, 256, 4};
    // Takes the row by value, so the two templates above stay unchanged while the copy gets its
    // own start, window, count and entry kind.
    auto at = [](Row r, unsigned start, unsigned window, unsigned count, unsigned kind = 4) {
        r.start = start, r.window = window, r.count = count, r.kind = kind;
        return r;
    };
    // The first row reads as start 3, window 2, one fly of type 1 with 20 hit points, bite 10,
    // speed 64, scale 0.8 and gold 2, heading for (200, 256) and entering by kind 6 in the
    // rectangle (960, 280, 0, 100).
    expectRows(1, groups(1),
               {{3, 2, 1, 1, 20, 10, 64, 0.8f, 2, 200, 256, 6, 960, 280, 0, 100},
                {9, 2, 1, 1, 20, 10, 64, 0.8f, 2, 220, 256, 6, 960, 280, 0, 100},
                {15, 2, 4, 1, 20, 10, 64, 0.8f, 2, 220, 256, 6, 960, 320},
                {25, 1, 1, 1, 40, 10, 64, 1.0f, 5, 220, 256, 6, 960, 320},
                {25, 1, 4, 1, 20, 10, 64, 0.8f, 2, 220, 256, 6, 960, 320}});
    expectRows(
        8, groups(8),
        {at(a, 1, 5, 3), at(a, 3, 0, 3), at(b, 6, 9, 3), at(a, 10, 0, 3), at(a, 16, 5, 3), at(a, 19, 0, 3),
         at(b, 22, 9, 3), at(a, 26, 0, 3), at(a, 32, 0, 3), at(a, 35, 0, 2, 1), at(b, 37, 1, 3), at(b, 38, 9, 3),
         at(b, 43, 9, 2), at(a, 43, 0, 4), at(a, 48, 10, 2, 2), at(a, 50, 0, 3), at(b, 54, 9, 3), at(a, 64, 5, 4)});
    // Supplies the target (850, 300) shared by the rows of stage 46. Its zeros are placeholders
    // that row46 overwrites.
    const Row m{3, 150, 0, 0, 0, 0, 0, 1.0f, 0, 850, 300, 3};
    auto row46 = [&](unsigned start, unsigned window, unsigned count, unsigned type, unsigned hp, unsigned bite,
                     unsigned speed, float scale, unsigned gold, unsigned kind = 3) {
        Row r = m;
        r.start = start, r.window = window, r.count = count, r.type = type, r.hp = hp, r.bite = bite;
        r.speed = speed, r.scale = scale, r.gold = gold, r.kind = kind;
        return r;
    };
    // Start and count stay 0 here and are filled in by smallAt. Kind 6 makes these flies enter at
    // the point set on the next line.
    Row small = row46(0, 3, 0, 1, 300, 6, 64, 0.67f, 5, 6);
    small.x = 580, small.y = 550;
    auto smallAt = [&](unsigned start, unsigned count) {
        Row r = small;
        r.start = start, r.count = count;
        return r;
    };
    // As a cross-check, the countable rows add up to 79 ordinary flies, 3 bosses and 12 small
    // ones, which gives the stage's target of 94. The 8 flies of type 8 are flour and stay outside
    // it.
    expectRows(46, groups(46),
               {row46(3, 3, 2, 1, 14580, 10, 64, 1.0f, 12), row46(3, 3, 1, 3, 21870, 8, 52, 1.0f, 13),
                row46(3, 150, 18, 1, 14580, 10, 64, 1.0f, 12), row46(3, 150, 18, 1, 4860, 10, 64, 0.8f, 12),
                row46(3, 150, 12, 3, 21870, 8, 52, 1.0f, 13), row46(3, 150, 12, 3, 7290, 8, 52, 0.8f, 13),
                row46(3, 150, 8, 4, 18225, 12, 44, 1.0f, 14), row46(3, 150, 8, 2, 16038, 8, 70, 1.0f, 15),
                row46(3, 150, 8, 8, 200, 3, 52, 1.0f, 1, 5), row46(10, 1, 1, 9, 60000, 12, 64, 1.0f, 150),
                row46(40, 1, 1, 9, 60000, 12, 64, 1.0f, 150), row46(80, 1, 1, 9, 60000, 12, 64, 1.0f, 150),
                smallAt(30, 2), smallAt(40, 2), smallAt(50, 2), smallAt(60, 3), smallAt(70, 3)});
    expectRows(76, groups(76),
               {{3, 5, 1, 6, 57739, 8, 64, 1.0f, 14, 480, 320, 5},
                {3, 5, 1, 12, 57739, 8, 64, 1.0f, 14, 480, 320, 5},
                {3, 120, 20, 6, 57739, 8, 64, 1.0f, 14, 480, 320, 5},
                {3, 120, 15, 12, 57739, 8, 64, 1.0f, 14, 480, 320, 5}});
    // Only the opening boss row of stage 81 is compared, by wrapping it in a list of one.
    expectRows(81, {groups(81)[0]}, {{20, 1, 1, 9, 500000, 0, 64, 1.0f, 500, 850, 300, 4}});
    for (unsigned s : {1u, 2u}) {
        for (unsigned i : {0u, 1u}) {
            EXPECT_EQ(groups(s)[i].fly.appear, st_Appear_Info(6, engine::Rect(960, 280, 0, 100))) << s;
        }
    }
}

TEST_F(Stages, EveryStageHoldsItsKillTargetAndTheTableItsSize) {
    unsigned rows = 0;
    unsigned sum = 0;
    for (unsigned s = 1; s <= 100; ++s) {
        const auto& gs = groups(s);
        rows += static_cast<unsigned>(gs.size());
        sum += countable(gs);
        // The target is checked twice, once as the sum of the rows and once as the number the
        // stage publishes, so the two tables cannot drift apart.
        EXPECT_EQ(countable(gs), kFlyTotals[s]) << "stage " << s;
        EXPECT_EQ(stage(s).flyTotal, kFlyTotals[s]) << "stage " << s;
        EXPECT_GE(gs.size(), 4u) << "stage " << s;
        EXPECT_LE(gs.size(), 75u) << "stage " << s;
        // Comparing two booleans demands both directions: stages 71 and 76 have exactly four rows,
        // and no other stage does. The next check does the same for stage 100 and 75 rows.
        EXPECT_EQ(gs.size() == 4, s == 71 || s == 76) << "stage " << s;
        EXPECT_EQ(gs.size() == 75, s == 100) << "stage " << s;
        // Stage 97 reaches this limit exactly, with 231 countable flies and no flour.
        EXPECT_LE(countable(gs) + flour(gs), 231u) << "the live fly list of stage " << s;
        // Tasks of these two kinds take the stage's fly total as their target. Stages 8, 13 and 22
        // have targets of their own, for example 60 in stage 8 against 53 countable flies, and are
        // pinned after the loop.
        if (stage(s).task.kind == 1 || stage(s).task.kind == 5) {
            EXPECT_EQ(stage(s).task.target, kFlyTotals[s]) << "stage " << s;
        }
    }
    EXPECT_EQ(rows, 2426u);
    EXPECT_EQ(sum, 9902u);
    EXPECT_EQ(stage(8).task.target, 60u);
    EXPECT_EQ(stage(13).task.target, 100u);
    EXPECT_EQ(stage(22).task.target, 120u);
}

TEST_F(Stages, StageNumbersOutsideTheCampaignHaveNoGroups) {
    // Besides the direct neighbours of the range, -1 and 256 are numbers that would turn into 255
    // and 0 if the stage were narrowed to eight bits.
    for (int s : {-1, 0, 101, 255, 256}) {
        EXPECT_TRUE(CStageFlyGroupTable::groupsForStage(s).empty()) << s;
    }
    EXPECT_EQ(CStageFlyGroupTable::groupsForStage(61), groups(61));
}

// Expected figures for one fly type over the whole campaign. `groups` counts rows and `flies` adds
// up their counts, while the sets list each value that occurs and so reject both missing and extra
// ones.
struct TypeFigures {
    unsigned type, groups, flies, firstStage, lastStage, minHp, maxHp;
    std::set<unsigned> bites, speeds;
    std::set<float> scales;
    unsigned minGold, maxGold;
    std::set<unsigned> kinds;
};

TEST_F(Stages, EachFlyTypeHasItsCountsStagesAndValues) {
    // The figures agree with the other totals: the group counts add up to the table's 2426 rows,
    // and the flies add up to 10829, which leaves the 9902 countable ones once the 927 of type 8
    // are taken off.
    const std::vector<TypeFigures> table = {
        {1,
         573,
         4084,
         1,
         100,
         5,
         86387,
         {5, 6, 8, 10},
         {64, 100},
         {0.67f, 0.8f, 1.0f, 1.3f},
         2,
         20,
         {1, 2, 3, 4, 5, 6}},
        {2,
         252,
         1240,
         16,
         99,
         198,
         95029,
         {5, 6, 8, 12, 30, 50},
         {60, 70},
         {0.67f, 0.8f, 1.0f, 1.7f},
         5,
         120,
         {1, 2, 3, 4, 5, 6}},
        {3, 307, 1228, 6, 97, 90, 129584, {5, 8, 10, 15}, {52, 64}, {0.8f, 1.0f, 1.67f, 1.7f}, 3, 100, {3, 4, 5, 6}},
        {4, 199, 1020, 11, 97, 80, 107985, {12, 20}, {44, 50}, {0.8f, 1.0f, 1.7f}, 8, 110, {3, 4, 5, 6}},
        {5, 112, 290, 26, 97, 594, 938260, {8, 12}, {36, 72}, {0.8f, 1.0f, 1.67f, 1.7f}, 8, 120, {3, 4, 5, 6}},
        {6,
         266,
         663,
         21,
         97,
         200,
         95029,
         {6, 8, 12},
         {64},
         {0.67f, 0.8f, 1.0f, 1.1f, 1.6f, 1.7f},
         5,
         120,
         {1, 2, 3, 4, 5, 6}},
        {8, 168, 927, 42, 100, 200, 200, {3}, {52}, {1.0f}, 1, 1, {1, 2, 3, 5, 6}},
        {9, 42, 42, 46, 100, 60000, 1500000, {0, 12}, {64}, {1.0f}, 150, 500, {3, 4}},
        {10, 34, 351, 71, 99, 12000, 51725, {8, 30, 50}, {65}, {1.0f}, 14, 14, {5}},
        {12, 351, 374, 76, 100, 1500, 98638, {8, 10, 100}, {64}, {0.8f, 1.0f}, 14, 14, {5, 6}},
        {13, 122, 610, 66, 98, 78734, 300000, {10}, {72, 100}, {1.2f, 1.5f}, 14, 14, {4, 6}},
    };
    std::set<unsigned> types;
    for (unsigned s = 1; s <= 100; ++s) {
        for (const auto& g : groups(s)) {
            types.insert(g.fly.type);
        }
    }
    // Catches a row of a type that the table above does not list, which the loop over that table
    // would pass by.
    EXPECT_EQ(types, (std::set<unsigned>{1, 2, 3, 4, 5, 6, 8, 9, 10, 12, 13}));
    for (const TypeFigures& t : table) {
        // The minimums start at the largest unsigned value and `first` at 101, so the first
        // matching row replaces them. A type without rows would keep these values and fail.
        unsigned n = 0, flies = 0, first = 101, last = 0, minHp = ~0u, maxHp = 0, minGold = ~0u, maxGold = 0;
        std::set<unsigned> bites, speeds, kinds;
        std::set<float> scales;
        for (unsigned s = 1; s <= 100; ++s) {
            for (const auto& g : groups(s)) {
                if (g.fly.type != t.type) {
                    continue;
                }
                ++n, flies += g.count, first = std::min(first, s), last = std::max(last, s);
                minHp = std::min(minHp, g.fly.hp), maxHp = std::max(maxHp, g.fly.hp);
                minGold = std::min(minGold, g.fly.gold), maxGold = std::max(maxGold, g.fly.gold);
                bites.insert(g.fly.bite), speeds.insert(g.fly.speed), scales.insert(g.fly.scale);
                kinds.insert(g.fly.appear.kind);
            }
        }
        SCOPED_TRACE(testing::Message() << "type " << t.type);
        EXPECT_EQ(std::tie(n, flies, first, last), std::tie(t.groups, t.flies, t.firstStage, t.lastStage));
        EXPECT_EQ(std::tie(minHp, maxHp, minGold, maxGold), std::tie(t.minHp, t.maxHp, t.minGold, t.maxGold));
        EXPECT_EQ(bites, t.bites);
        EXPECT_EQ(speeds, t.speeds);
        // Exact comparison of floats works here because both sides are meant to hold the same
        // float literals.
        EXPECT_EQ(scales, t.scales);
        EXPECT_EQ(kinds, t.kinds);
    }
}

TEST_F(Stages, EveryRowStaysWithinTheTableBounds) {
    unsigned zeroWindows = 0, maxStart = 0, maxWindow = 0, maxCount = 0;
    for (unsigned s = 1; s <= 100; ++s) {
        for (const auto& g : groups(s)) {
            EXPECT_GE(g.start, 1u) << "stage " << s;
            EXPECT_GE(g.count, 1u) << "stage " << s;
            // The table describes a stage before play, so no row has flies remaining and each
            // carries the default event.
            EXPECT_EQ(g.remaining, 0u);
            EXPECT_EQ(g.event, MakeDefaultEventInfo());
            EXPECT_EQ(g.fly.reserved1, 0u);
            EXPECT_EQ(g.fly.reserved2, 0.0f);
            EXPECT_GE(g.fly.speed, 36u);
            EXPECT_LE(g.fly.speed, 100u);
            EXPECT_GE(g.fly.gold, 1u);
            EXPECT_LE(g.fly.gold, 500u);
            EXPECT_LE(g.fly.bite, 100u);
            // The comparison adds 0 or 1. A window of 0 is valid, and 511 rows have one.
            zeroWindows += g.window == 0;
            maxStart = std::max(maxStart, g.start), maxWindow = std::max(maxWindow, g.window);
            maxCount = std::max(maxCount, g.count);
        }
    }
    EXPECT_EQ(zeroWindows, 511u);
    EXPECT_EQ(maxStart, 221u);
    EXPECT_EQ(maxWindow, 270u);
    // The largest group is the flour group that opens stage 65.
    EXPECT_EQ(maxCount, 120u);
}

TEST_F(Stages, FliesEnterAtTheirKindsAndSixtySixPoints) {
    std::map<unsigned, unsigned> kinds;
    std::set<Point> points;
    unsigned corner = 0;
    for (unsigned s = 1; s <= 100; ++s) {
        const auto& gs = groups(s);
        for (size_t i = 0; i < gs.size(); ++i) {
            const st_Appear_Info& a = gs[i].fly.appear;
            ++kinds[a.kind];
            // The order of these branches matters: kinds with a fixed entry come first, then real
            // points, then the one zero rectangle, so that whatever is left must be the edge band
            // of stages 1 and 2.
            if (a.kind != 6) {
                EXPECT_EQ(a.rect, engine::Rect(0, 0, 0, 0)) << "stage " << s << " row " << i + 1;
            } else if (isPointEntry(s, gs[i])) {
                points.insert(entryPoint(gs[i]));
            } else if (a.rect == engine::Rect(0, 0, 0, 0)) {
                EXPECT_EQ(s, 22u);
                ++corner;
            } else {
                EXPECT_EQ(a.rect, engine::Rect(960, 280, 0, 100));
                EXPECT_TRUE((s == 1 || s == 2) && i < 2) << "stage " << s << " row " << i + 1;
            }
        }
    }
    // The counts add up to 2426, one for each row of the table.
    EXPECT_EQ(kinds, (std::map<unsigned, unsigned>{{1, 33}, {2, 34}, {3, 343}, {4, 827}, {5, 124}, {6, 1065}}));
    EXPECT_EQ(corner, 1u);
    EXPECT_EQ(points.size(), 66u);
    // The corner row was kept out of the set by isPointEntry, so the origin must not appear among
    // the points.
    EXPECT_FALSE(points.count({0.0f, 0.0f}));
    for (Point p : {Point{480, 0}, Point{480, 640}, Point{0, 320}, Point{960, 320}, Point{480, 960}}) {
        EXPECT_TRUE(points.count(p)) << p.first << ", " << p.second;
    }
}

TEST_F(Stages, TheCornerRowAndTheEdgeBandPlaceTheirFliesWhereStated) {
    const auto& s22 = groups(22);
    const auto corner = std::find_if(s22.begin(), s22.end(), [](const st_Fly_Group_DB& g) {
        return g.fly.appear.kind == 6 && g.fly.appear.rect == engine::Rect(0, 0, 0, 0);
    });
    ASSERT_NE(corner, s22.end());
    // Both generators start from the same seed. If placing the fly drew a number, the game's
    // generator would be one step ahead and the next two draws would differ.
    gameRandom().srand48(5);
    engine::Rand48 untouched;
    untouched.srand48(5);
    EXPECT_EQ(GetAppearPosition(corner->fly.appear), engine::Point(0, 0));
    EXPECT_EQ(gameRandom().lrand48(), untouched.lrand48()) << "a point entry draws nothing";
    // The first two groups of stages 1 and 2 enter at x 960 somewhere from y 281 to 380.
    std::set<float> ys;
    // The index walks through both stages and both rows: i from 0 to 3 gives stage 1 row 1, stage
    // 2 row 1, stage 1 row 2 and stage 2 row 2.
    for (int i = 0; i < 2000; ++i) {
        const engine::Point p = GetAppearPosition(groups(1 + i % 2)[(i / 2) % 2].fly.appear);
        EXPECT_EQ(p.x, 960.0f);
        ys.insert(p.y);
    }
    // The band starts at y 280 with a height of 100, and the offset drawn runs from 1 to 100. The
    // fixed seed above makes the 2000 draws repeatable, so seeing both ends does not depend on
    // luck.
    EXPECT_EQ(*ys.begin(), 281.0f);
    EXPECT_EQ(*ys.rbegin(), 380.0f);
}

TEST_F(Stages, FliesHeadForTwentyTargets) {
    std::map<Point, unsigned> targets;
    for (unsigned s = 1; s <= 100; ++s) {
        for (const auto& g : groups(s)) {
            ++targets[{g.fly.target.x, g.fly.target.y}];
        }
    }
    // The size is checked before the lookups below, because indexing the map with an absent point
    // would add it.
    EXPECT_EQ(targets.size(), 20u);
    // These six targets cover 2050 of the 2426 rows, and the other fourteen share the rest.
    const std::map<Point, unsigned> stated = {{{220, 256}, 746}, {{480, 320}, 643}, {{850, 300}, 282},
                                              {{860, 320}, 144}, {{100, 320}, 137}, {{0, 320}, 98}};
    for (const auto& [p, n] : stated) {
        EXPECT_EQ(targets[p], n) << p.first << ", " << p.second;
    }
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const auto& [p, n] : targets) {
        minX = std::min(minX, p.first), maxX = std::max(maxX, p.first);
        minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    }
    EXPECT_EQ(std::tie(minX, maxX, minY, maxY), std::make_tuple(0.0f, 860.0f, 60.0f, 500.0f));
}

// The second range in which an event's object stands on the field: a pipe from
// sliding in to starting back, a can from its lid flying off to its removal.
std::pair<float, float> inPlace(const st_Happen_Event& e) {
    // For a pipe the duration is the time it takes to slide in, after which it stays for 120
    // seconds: time 10, delay 2 and duration 1 give 13 to 133. For a can the duration is the stay
    // itself, so the same numbers give 12 to 13.
    const float arrives = e.time + e.delay;
    if (e.event.type == 0) {
        return {arrives + e.duration, arrives + e.duration + 120.0f};
    }
    return {arrives, arrives + e.duration};
}

TEST_F(Stages, RowsAtACanOrPipeStartWhileItIsInPlace) {
    unsigned atEvents = 0;
    std::set<Point> eventSpotsUsed;
    for (unsigned s = 1; s <= 100; ++s) {
        // Maps each spot to its event. A later event at the same spot replaces the earlier one,
        // and the pointers refer to the stage's own event list.
        std::map<Point, const st_Happen_Event*> spots;
        for (const st_Happen_Event& e : stage(s).events) {
            spots[{e.event.appear.rect.origin.x, e.event.appear.rect.origin.y}] = &e;
        }
        for (const auto& g : groups(s)) {
            // Rows that enter anywhere else are skipped. The test comes before the indexing below,
            // which would otherwise insert a null event for an unknown spot.
            if (!isPointEntry(s, g) || !spots.count(entryPoint(g))) {
                continue;
            }
            ++atEvents;
            eventSpotsUsed.insert(entryPoint(g));
            const auto [from, to] = inPlace(*spots[entryPoint(g)]);
            EXPECT_GE(static_cast<float>(g.start), from) << "stage " << s << " start " << g.start;
            EXPECT_LE(static_cast<float>(g.start), to) << "stage " << s << " start " << g.start;
        }
    }
    // Of the 1065 rows of kind 6, four use the edge band and one the corner, which leaves 1060
    // point entries. This count keeps the loop from passing because nothing matched.
    EXPECT_EQ(atEvents, 910u);
}

TEST_F(Stages, FlourFliesAndBossesStandWhereTheyBelong) {
    std::set<unsigned> flourStages;
    std::map<unsigned, unsigned> bosses;
    for (unsigned s = 1; s <= 100; ++s) {
        for (const auto& g : groups(s)) {
            EXPECT_NE(g.fly.type, E_FLY_GOLD);
            if (g.fly.type == E_FLY_FLOUR) {
                flourStages.insert(s);
                EXPECT_EQ(std::tie(g.fly.hp, g.fly.bite, g.fly.speed, g.fly.scale, g.fly.gold),
                          std::make_tuple(200u, 3u, 52u, 1.0f, 1u));
            }
            if (g.fly.type == E_FLY_BOSS) {
                ++bosses[s];
                // Each boss has a row to itself, so the number of boss rows is also the number of
                // bosses.
                EXPECT_EQ(std::tie(g.count, g.window), std::make_tuple(1u, 1u)) << "stage " << s;
                // Bosses up to stage 50 bite for 12 and pay 150 gold, while those from stage 81 on
                // do not bite and pay 500.
                EXPECT_EQ(std::tie(g.fly.bite, g.fly.gold),
                          s <= 50 ? std::make_tuple(12u, 150u) : std::make_tuple(0u, 500u));
                // Read as a condition: a boss beyond stage 50 must start at second 20.
                EXPECT_TRUE(s <= 50 || g.start == 20) << "stage " << s;
            }
        }
    }
    std::set<unsigned> expectedFlour = {61, 62, 63, 64, 65, 75, 78, 79, 80, 81, 84,
                                        85, 86, 89, 90, 91, 94, 95, 96, 99, 100};
    std::map<unsigned, unsigned> expectedBosses = {{46, 3}, {47, 4}, {48, 5}, {49, 5}, {50, 5}};
    for (unsigned s = 42; s <= 50; ++s) {
        expectedFlour.insert(s);
    }
    for (unsigned s = 81; s <= 100; ++s) {
        expectedBosses[s] = 1;
    }
    EXPECT_EQ(flourStages, expectedFlour);
    EXPECT_EQ(bosses, expectedBosses);
    // Third and not first, because stage 100 puts two rows in front of those it shares with stage
    // 85.
    EXPECT_EQ(groups(100)[2].fly.type, E_FLY_BOSS);
}

TEST_F(Stages, OnlyThirtyStagesListTheirRowsByStart) {
    std::set<unsigned> sorted;
    for (unsigned s = 1; s <= 100; ++s) {
        if (ascending(groups(s))) {
            sorted.insert(s);
        }
    }
    // Twelve single stages, then 1 to 8 and 71 to 80, make up the thirty.
    std::set<unsigned> expected = {11, 16, 22, 26, 32, 33, 34, 35, 37, 41, 66, 67};
    for (unsigned s = 1; s <= 8; ++s) {
        expected.insert(s);
    }
    for (unsigned s = 71; s <= 80; ++s) {
        expected.insert(s);
    }
    EXPECT_EQ(sorted, expected);
    // Stage 46 lists its bosses, the last at second 80, before the groups starting at 30 to 70.
    EXPECT_EQ(groups(46)[11].start, 80u);
    EXPECT_EQ(groups(46)[12].start, 30u);
}

// `last` is the latest start plus window, and `bosses` counts rows. The remaining figures match
// the helpers of the same name.
struct Summary {
    unsigned stage, groups, countable, flour, last;
    bool ascending;
    std::set<unsigned> types;
    unsigned bosses;
};

TEST_F(Stages, TheTellingStagesHaveTheirSummary) {
    // Stage 61 shows how the columns differ: six groups hold 37 countable and 80 flour flies, and
    // a start of 3 with a window of 140 gives the last release at 143.
    const std::vector<Summary> table = {
        {1, 5, 11, 0, 26, true, {1}, 0},
        {2, 5, 13, 0, 21, true, {1}, 0},
        {8, 18, 53, 0, 69, true, {1, 3}, 0},
        {10, 34, 74, 0, 127, false, {1, 3}, 0},
        {13, 25, 138, 0, 113, false, {1, 3, 4}, 0},
        {22, 22, 87, 0, 121, true, {6}, 0},
        {46, 17, 94, 8, 153, false, {1, 2, 3, 4, 8, 9}, 3},
        {50, 34, 188, 14, 273, false, {1, 2, 3, 4, 5, 6, 8, 9}, 5},
        {51, 6, 100, 0, 143, false, {1, 2, 3, 4}, 0},
        {61, 6, 37, 80, 143, false, {1, 3, 4, 8}, 0},
        {66, 5, 59, 0, 143, true, {3, 4, 13}, 0},
        {68, 15, 80, 0, 171, false, {13}, 0},
        {71, 4, 53, 0, 143, true, {2, 10}, 0},
        {76, 4, 37, 0, 123, true, {6, 12}, 0},
        {80, 72, 52, 20, 221, true, {8, 12}, 0},
        {81, 15, 184, 30, 223, false, {1, 2, 3, 4, 5, 6, 8, 9}, 1},
        {97, 46, 231, 0, 179, false, {1, 2, 3, 4, 5, 6, 9}, 1},
        {100, 75, 88, 20, 233, false, {1, 8, 9, 12}, 1},
    };
    for (const Summary& row : table) {
        const auto& gs = groups(row.stage);
        std::set<unsigned> types;
        unsigned bosses = 0;
        for (const auto& g : gs) {
            types.insert(g.fly.type);
            bosses += g.fly.type == E_FLY_BOSS;
        }
        SCOPED_TRACE(testing::Message() << "stage " << row.stage);
        EXPECT_EQ(gs.size(), row.groups);
        EXPECT_EQ(countable(gs), row.countable);
        EXPECT_EQ(flour(gs), row.flour);
        EXPECT_EQ(lastRelease(gs), row.last);
        EXPECT_EQ(ascending(gs), row.ascending);
        EXPECT_EQ(types, row.types);
        EXPECT_EQ(bosses, row.bosses);
    }
    std::vector<unsigned> lasts;
    for (unsigned s = 1; s <= 100; ++s) {
        lasts.push_back(lastRelease(groups(s)));
    }
    // Stage 2 has the earliest final release and stage 50 the latest, as their rows in the table
    // above show.
    EXPECT_EQ(*std::min_element(lasts.begin(), lasts.end()), 21u);
    EXPECT_EQ(*std::max_element(lasts.begin(), lasts.end()), 273u);
    // Stage 61 holds 117 flies, of which its 80 flour flies do not count.
    EXPECT_EQ(countable(groups(61)) + flour(groups(61)), 117u);
}

TEST_F(Stages, TheSecondSetGrowsInBlocksOfFive) {
    // Pairs each stage with the release window its large groups share.
    const std::map<unsigned, unsigned> windows = {{51, 140}, {52, 160}, {53, 180}, {54, 200}, {55, 220},
                                                  {61, 140}, {62, 140}, {63, 160}, {64, 165}, {65, 170}};
    for (const auto& [s, window] : windows) {
        const auto& gs = groups(s);
        SCOPED_TRACE(testing::Message() << "stage " << s);
        EXPECT_GE(gs.size(), 6u);
        EXPECT_LE(gs.size(), 11u);
        unsigned small = 0;
        for (const auto& g : gs) {
            // Apart from two small groups released within three seconds, the rows of these stages
            // all use the stage's long window.
            if (g.start == 5 && g.window == 3) {
                ++small;
                EXPECT_LE(g.count, 3u);
            } else {
                EXPECT_TRUE(g.start == 3 || g.start == 5);
                EXPECT_EQ(g.window, window);
            }
        }
        EXPECT_EQ(small, 2u);
    }
    for (unsigned s = 61; s <= 65; ++s) {
        EXPECT_EQ(groups(s)[0].fly.type, E_FLY_FLOUR);
        // Gives 80, 90, 100, 110 and 120 flour flies for stages 61 to 65.
        EXPECT_EQ(groups(s)[0].count, 80 + 10 * (s - 61));
        EXPECT_EQ(flour(groups(s)), groups(s)[0].count) << "one flour group in stage " << s;
    }
}

// Compares two rows in every field but the fly's hit points.
bool sameButHp(st_Fly_Group_DB a, st_Fly_Group_DB b) {
    // The rows are passed by value, so clearing the hit points leaves the table untouched.
    // Comparing whole rows afterwards also covers fields added later, provided their equality
    // operator includes them.
    a.fly.hp = b.fly.hp = 0;
    return a == b;
}

// A list with an extra or missing row stops at the size check, before a[i] and b[i] could run out
// of step.
void expectSameButHp(const std::vector<st_Fly_Group_DB>& a, const std::vector<st_Fly_Group_DB>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_TRUE(sameButHp(a[i], b[i])) << "row " << i + 1;
    }
}

TEST_F(Stages, TheLastTwentyStagesRepeatFiveInACycle) {
    for (unsigned s = 86; s <= 99; ++s) {
        // Stages 97 and 98 have changed rows and are examined separately below. Stage 100 lies
        // outside the loop for the same reason.
        if (s != 97 && s != 98) {
            SCOPED_TRACE(testing::Message() << "stage " << s);
            // Maps a stage to its model in the first cycle. For stage 88 the remainder of 7 by 5
            // is 2, which gives stage 83.
            expectSameButHp(groups(s), groups(81 + (s - 81) % 5));
        }
    }
    // Shows that the hit points really change between cycles, so ignoring them in the comparison
    // is necessary.
    EXPECT_NE(groups(86), groups(81));

    // Stage 97: stage 82 with rows 38 to 43 widened and one row appended.
    std::vector<st_Fly_Group_DB> from82 = groups(82);
    ASSERT_EQ(from82.size(), 45u);
    // Indices 37 to 42 are rows 38 to 43. The change is made on a copy of stage 82, which is then
    // expected to equal stage 97 without its last row.
    for (unsigned i = 37; i < 43; ++i) {
        EXPECT_EQ(std::tie(from82[i].start, from82[i].window), std::make_tuple(130u, 20u));
        from82[i].window = i == 37 ? 25 : 22;
    }
    const st_Fly_Group_DB& appended = groups(97).back();
    // The appended group brings six flies, which raises the 225 of stage 82 to 231, and its
    // release at 178 plus 1 gives stage 97 its last release of 179.
    EXPECT_EQ(std::tie(appended.start, appended.window, appended.count, appended.fly.type, appended.fly.hp,
                       appended.fly.appear.kind, appended.fly.target),
              std::make_tuple(178u, 1u, 6u, E_FLY_COMMON, 86387u, 4u, engine::Point(480, 320)));
    expectSameButHp({groups(97).begin(), groups(97).end() - 1}, from82);

    // Stage 98: stage 83 with four rows inserted after its fifth, one at each pipe of the square.
    std::vector<st_Fly_Group_DB> rest98 = groups(98);
    // The four rows are copied out first because erasing them moves the later rows forward over
    // their places.
    const std::vector<st_Fly_Group_DB> inserted(rest98.begin() + 5, rest98.begin() + 9);
    rest98.erase(rest98.begin() + 5, rest98.begin() + 9);
    expectSameButHp(rest98, groups(83));
    const Point square[] = {{300, 480}, {300, 160}, {660, 160}, {660, 480}};
    for (size_t i = 0; i < 4; ++i) {
        const auto& g = inserted[i];
        // Four groups of five add 20 flies, which explains 183 in stage 98 against 163 in stage
        // 83.
        EXPECT_EQ(std::tie(g.start, g.window, g.count, g.fly.type), std::make_tuple(20u, 160u, 5u, E_FLY_COMMON));
        EXPECT_EQ(g.fly.appear, st_Appear_Info(6, engine::Rect(square[i].first, square[i].second, 0, 0)));
    }

    // Stage 100: stage 85 with two rows before its first.
    expectSameButHp({groups(100).begin() + 2, groups(100).end()}, groups(85));
    // These rows add 25 and 10 flies to the 53 of stage 85, which makes the 88 of stage 100.
    for (size_t i = 0; i < 2; ++i) {
        const auto& g = groups(100)[i];
        EXPECT_EQ(std::tie(g.start, g.window, g.count, g.fly.type, g.fly.appear.kind),
                  std::make_tuple(3u, 230u, i == 0 ? 25u : 10u, i == 0 ? E_FLY_COMMON : E_FLY_RAGE_NINJA, 5u));
    }
}

TEST_F(Stages, HitPointsRiseFromCycleToCycle) {
    // stage, type 9, 1, 3, 4, 2 and 6, 5
    const unsigned table[4][7] = {{81, 500000, 67797, 101699, 84748, 74580, 74580},
                                  {86, 800000, 74358, 111540, 92949, 81797, 81797},
                                  {91, 1000000, 79826, 119742, 99784, 87812, 87812},
                                  {96, 1500000, 85293, 127943, 106618, 93826, 938260}};
    for (const auto& row : table) {
        // Types 2 and 6 share a column. A type missing from this map makes `at` throw and so fails
        // the test.
        const std::map<unsigned, unsigned> hp = {{9, row[1]}, {1, row[2]}, {3, row[3]}, {4, row[4]},
                                                 {2, row[5]}, {6, row[5]}, {5, row[6]}};
        unsigned weak = 0;
        for (const auto& g : groups(row[0])) {
            // Flour flies keep 200 hit points in every cycle, so they are passed over here.
            if (g.fly.type == E_FLY_FLOUR) {
                continue;
            }
            // Some common flies stay at 200 hit points in every cycle. They are counted, so that
            // the check after the loop proves this exception is really used.
            if (g.fly.type == E_FLY_COMMON && g.fly.hp == 200) {
                ++weak;
                continue;
            }
            EXPECT_EQ(g.fly.hp, hp.at(g.fly.type)) << "stage " << row[0] << " type " << g.fly.type;
        }
        EXPECT_GE(weak, 1u) << "the 200-hit-point flies keep theirs in stage " << row[0];
    }
    // The row index can be reused across stages because 86, 91 and 96 match stage 81 row for row
    // except for hit points. This confirms that the weak flies are the same rows in each cycle,
    // which the count above cannot tell.
    for (size_t i = 0; i < groups(81).size(); ++i) {
        if (groups(81)[i].fly.type == E_FLY_COMMON && groups(81)[i].fly.hp == 200) {
            for (unsigned s : {86u, 91u, 96u}) {
                EXPECT_EQ(groups(s)[i].fly.hp, 200u) << "stage " << s << " row " << i + 1;
            }
        }
    }
}

}  // namespace
