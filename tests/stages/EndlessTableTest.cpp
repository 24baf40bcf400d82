/*
 * Checks the twenty endless layouts three ways: against literal tables, against one another and
 * against a plan of the waves. Tests read through a fixture that resets the engine and initialises
 * the database first; a few call the table functions directly. Layouts fall into four families by
 * index modulo 4, so most tests spell out layouts 0 to 3 in full and tie the other sixteen to them
 * through one equality test. Level 0 reads give the stored values, and higher levels are used
 * where the raising of hit points and gold is under test.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "data/CEndlessTable.h"
#include "data/CStaticDB.h"
#include "data/StageRecordMakers.h"
#include "engine/Log.h"
#include "engine/testing/ResetAll.h"
#include "tests/stages/DesignRow.h"

namespace {

// The database belongs to the fixture, and a new fixture is built for each test, so no test sees
// records another one has read.
class Endless : public ::testing::Test {
protected:
    // The reset has to come before init, so that the database starts from a fresh engine. The
    // ASSERT stops the test body from running on a database that failed to initialise.
    void SetUp() override {
        engine::testing::resetAll();
        ASSERT_TRUE(db.init());
    }
    void TearDown() override { engine::testing::resetAll(); }

    // Index counts from 0 here. The check is an EXPECT because ASSERT can only be used in
    // functions returning void, so a failed read is reported and the test goes on with whatever
    // the record then holds.
    st_Endless_Fly_DB layout(unsigned index, unsigned level) {
        st_Endless_Fly_DB out;
        EXPECT_TRUE(db.readEndlessFlyDB(index, level, out));
        return out;
    }

    CStaticDB db;
};

// Counts flour flies too, which the layout's own flyTotal leaves out; the difference between the
// two numbers is the flour group's size.
unsigned allFlies(const st_Endless_Fly_DB& l) {
    unsigned n = 0;
    for (const auto& g : l.flyGroups) {
        n += g.count;
    }
    return n;
}

// The latest second at which a release window closes, or 0 without groups. In layout 0 a group
// starting at 20 with window 160 ends at 180, but the main streams run from 1 for 180 seconds and
// give 181.
unsigned lastRelease(const st_Endless_Fly_DB& l) {
    unsigned last = 0;
    for (const auto& g : l.flyGroups) {
        last = std::max(last, g.start + g.window);
    }
    return last;
}

// The task is compared as a whole, so a field not set here must equal its default. The size of the
// cheese list is asserted before its first element is read.
TEST_F(Endless, TheStageHasItsTaskCakePauseAndTwentyLayouts) {
    st_Endless_Stage_DB stage;
    ASSERT_TRUE(db.readEndlessInfo(stage));
    st_Stage_Task task;
    task.kind = 4;
    task.firstGold = 2000;
    EXPECT_EQ(stage.task, task);
    ASSERT_EQ(stage.cheeses.size(), 1u);
    EXPECT_EQ(stage.cheeses[0], st_Cheese_DB(300, engine::Point(220, 256), 0.67f, {}));
    EXPECT_EQ(stage.layouts.size(), 20u);
    EXPECT_EQ(stage.pause, 10.0f);
}

// Expected figures of one layout. flyTotal is the number stored in the record, while flies and
// last are computed from its groups, so a changed group that leaves the stored total stale shows
// up.
struct LayoutSummary {
    unsigned background;
    float cakeX, cakeY;
    unsigned events, groups, flyTotal, flies, last;
};

// In each family flies exceeds flyTotal by the flour flies: 235 - 225 = 10, 237 - 227 = 10, 196 -
// 190 = 6 and 182 - 177 = 5.
TEST_F(Endless, EveryLayoutHasItsSummary) {
    const LayoutSummary a{0, 200, 256, 3, 22, 225, 235, 181};
    const LayoutSummary b{0, 760, 256, 3, 22, 227, 237, 181};
    const LayoutSummary c{0, 480, 200, 4, 24, 190, 196, 181};
    const LayoutSummary d{0, 480, 320, 4, 30, 177, 182, 210};
    // Backgrounds do not follow the cycle of four, so they are listed by layout and replace the 0
    // held in the family summaries.
    const unsigned backgrounds[20] = {1, 2, 3, 4, 4, 1, 2, 3, 3, 4, 1, 2, 2, 3, 4, 1, 5, 5, 5, 5};
    unsigned groups = 0, events = 0, totals = 0;
    for (unsigned i = 0; i < 20; ++i) {
        // Layout 6, for example, gives 6 % 4 = 2 and is measured against c.
        LayoutSummary want = (i % 4 == 0 ? a : i % 4 == 1 ? b : i % 4 == 2 ? c : d);
        want.background = backgrounds[i];
        const st_Endless_Fly_DB l = layout(i, 0);
        SCOPED_TRACE(testing::Message() << "layout " << i);
        EXPECT_EQ(l.background, want.background);
        EXPECT_EQ(l.cheesePositions, std::vector<engine::Point>{engine::Point(want.cakeX, want.cakeY)});
        EXPECT_EQ(std::make_tuple(l.events.size(), l.flyGroups.size(), l.flyTotal, allFlies(l), lastRelease(l)),
                  std::make_tuple(size_t{want.events}, size_t{want.groups}, want.flyTotal, want.flies, want.last));
        groups += static_cast<unsigned>(l.flyGroups.size());
        events += static_cast<unsigned>(l.events.size());
        totals += l.flyTotal;
    }
    // Each family occurs five times, so the sums are 5 x (22 + 22 + 24 + 30) = 490 groups, 5 x (3
    // + 3 + 4 + 4) = 70 events and 5 x (225 + 227 + 190 + 177) = 4095 flies.
    EXPECT_EQ(std::tie(groups, events, totals), std::make_tuple(490u, 70u, 4095u));
}

TEST_F(Endless, FamilyAIsStoredAsWritten) {
    using Row = DesignRow;
    // Row order is part of the check, since row i is compared with group i. Rows that stop at the
    // kind leave the rectangle at zero; those of kind 6 add the point where the flies come out.
    const std::vector<Row> rows = {
        {1, 180, 38, 1, 5000, 12, 64, 1.0f, 12, 160, 300, 4},
        {1, 180, 90, 1, 1000, 12, 64, 0.67f, 5, 160, 300, 4},
        {1, 180, 15, 3, 12000, 10, 52, 1.0f, 13, 160, 300, 4},
        {1, 180, 15, 4, 12000, 20, 44, 1.0f, 14, 160, 300, 4},
        {1, 180, 6, 2, 8000, 12, 70, 1.0f, 15, 160, 300, 4},
        {1, 180, 6, 6, 8000, 12, 64, 1.0f, 15, 160, 300, 4},
        {1, 180, 6, 5, 8000, 12, 72, 1.0f, 15, 160, 300, 4},
        {1, 180, 10, 8, 1, 3, 52, 1.0f, 5, 160, 300, 5},
        {40, 1, 1, 4, 20000, 20, 44, 1.7f, 30, 160, 300, 4},
        {55, 1, 1, 3, 20000, 10, 52, 1.7f, 30, 160, 300, 4},
        {100, 1, 1, 2, 15000, 12, 70, 1.7f, 30, 160, 300, 4},
        {135, 1, 1, 6, 15000, 12, 64, 1.7f, 30, 160, 300, 4},
        {165, 1, 1, 5, 15000, 12, 72, 1.7f, 30, 160, 300, 4},
        {30, 45, 1, 9, 20000, 12, 72, 1.0f, 30, 160, 300, 4},
        {105, 45, 1, 9, 20000, 12, 72, 1.0f, 30, 160, 300, 4},
        {20, 160, 10, 1, 2000, 6, 64, 0.67f, 5, 700, 300, 6, 700, 125},
        {20, 2, 2, 1, 5000, 6, 64, 1.0f, 5, 700, 300, 6, 700, 125},
        {20, 2, 10, 1, 1000, 6, 64, 0.67f, 5, 700, 300, 6, 700, 125},
        {10, 100, 9, 2, 2000, 6, 70, 0.67f, 5, 480, 300, 6, 480, 550},
        {10, 1, 1, 2, 2000, 6, 70, 0.67f, 5, 480, 300, 6, 480, 550},
        {80, 100, 9, 2, 2000, 6, 70, 0.67f, 5, 480, 300, 6, 125, 550},
        {80, 1, 1, 2, 2000, 6, 70, 0.67f, 5, 480, 300, 6, 125, 550},
    };
    const st_Endless_Fly_DB l = layout(0, 0);
    // Must stay an ASSERT: with fewer groups than rows the loop below would read past the end of
    // flyGroups.
    ASSERT_EQ(l.flyGroups.size(), rows.size());
    for (size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(l.flyGroups[i], groupOf(rows[i])) << "group " << i + 1;
    }
}

// Layouts 0 to 3 serve as models. Each known difference is first asserted and then levelled out in
// the copy, so the final whole-record comparison fails on any difference not named here.
TEST_F(Endless, TheFamiliesShareTheirEventsAndDifferOnlyWhereStated) {
    // An event of type 0 that lasts one second after its delay.
    auto can = [](float x, float y, float delay) {
        const st_Appear_Info spot(6, engine::Rect(x, y, 0, 0));
        return st_Happen_Event(1.0f, delay, 1.0f, MakeEventInfo(0, 0, 0.8f, spot));
    };
    // An event of type 2 that lasts 100 seconds; the edge is passed on to the event info.
    auto pipe = [](unsigned edge, float x, float y, float delay) {
        return st_Happen_Event(1.0f, delay, 100.0f,
                               MakeEventInfo(2, edge, 1.0f, st_Appear_Info(6, engine::Rect(x, y, 0, 0))));
    };
    // The lists are compared element by element, so their order counts. Every event has time 1,
    // which lets a delay of 18 stand before one of 8 without breaking the ascending order of time.
    const std::vector<st_Happen_Event> events[4] = {
        {can(700, 125, 18), pipe(1, 480, 550, 8), pipe(3, 125, 550, 78)},
        {can(260, 125, 18), pipe(1, 480, 550, 8), pipe(4, 835, 550, 78)},
        {can(160, 125, 28), can(800, 125, 48), pipe(4, 800, 500, 78), pipe(3, 160, 500, 8)},
        {can(160, 125, 28), can(800, 125, 48), pipe(1, 800, 550, 8), pipe(1, 160, 550, 78)},
    };
    for (unsigned i = 0; i < 20; ++i) {
        st_Endless_Fly_DB l = layout(i, 0);
        st_Endless_Fly_DB model = layout(i % 4, 0);
        EXPECT_EQ(l.events, events[i % 4]) << "layout " << i;
        // Backgrounds differ within a family and have their own table in the summary test, so they
        // are taken out of this comparison.
        l.background = model.background;
        // This picks layouts 10, 14 and 18. Layout 6 is of the same family but keeps the model's
        // window of 110.
        if (i % 4 == 2 && i >= 10) {
            EXPECT_EQ(std::tie(model.flyGroups[17].window, l.flyGroups[17].window), std::make_tuple(110u, 130u));
            l.flyGroups[17].window = 110;
        }
        // Only the last layout of its family pays 12 gold in its second group; layouts 3, 7, 11
        // and 15 pay 5.
        if (i == 19) {
            EXPECT_EQ(std::tie(model.flyGroups[1].fly.gold, l.flyGroups[1].fly.gold), std::make_tuple(5u, 12u));
            l.flyGroups[1].fly.gold = 5;
        }
        EXPECT_EQ(l, model) << "layout " << i;
    }
}

// Four layouts are enough, because the others equal these apart from the differences asserted in
// the test above.
TEST_F(Endless, EveryGroupStaysWithinTheBoundsAndSideGroupsComeOutOfTheirObjects) {
    for (unsigned i = 0; i < 4; ++i) {
        const st_Endless_Fly_DB l = layout(i, 0);
        // Maps a position to the event standing there. The pointers refer into l.events, so l must
        // outlive the map and its event list must not change. Lookups compare floats exactly: a
        // group has to repeat its event's coordinates to the bit.
        std::map<std::pair<float, float>, const st_Happen_Event*> spots;
        for (const auto& e : l.events) {
            spots[{e.event.appear.rect.origin.x, e.event.appear.rect.origin.y}] = &e;
        }
        unsigned bosses = 0;
        for (size_t n = 0; n < l.flyGroups.size(); ++n) {
            const st_Fly_Group_DB& g = l.flyGroups[n];
            const st_Fly_DB& f = g.fly;
            SCOPED_TRACE(testing::Message() << "layout " << i << " group " << n + 1);
            EXPECT_TRUE(g.start >= 1 && g.start <= 165 && g.window >= 1 && g.window <= 180);
            EXPECT_TRUE(g.count >= 1 && g.count <= 90);
            EXPECT_TRUE((std::set<unsigned>{1, 2, 3, 4, 5, 6, 8, 9}.count(f.type)));
            EXPECT_TRUE(f.hp >= 1 && f.hp <= 20000 && f.bite >= 3 && f.bite <= 20);
            EXPECT_TRUE(f.speed >= 44 && f.speed <= 72 && f.gold >= 5 && f.gold <= 30);
            EXPECT_TRUE(f.scale == 0.67f || f.scale == 1.0f || f.scale == 1.7f);
            EXPECT_TRUE(f.target.x >= 160 && f.target.x <= 800 && f.target.y >= 140 && f.target.y <= 500);
            EXPECT_TRUE((std::set<unsigned>{1, 3, 4, 5, 6}.count(f.appear.kind)));
            EXPECT_EQ(std::tie(g.remaining, f.reserved1, f.reserved2), std::make_tuple(0u, 0u, 0.0f));
            bosses += f.type == E_FLY_BOSS;
            if (f.appear.kind != 6) {
                continue;
            }
            const auto spot = spots.find({f.appear.rect.origin.x, f.appear.rect.origin.y});
            // Asserted before the iterator is dereferenced; a position without an event would
            // otherwise read through end().
            ASSERT_NE(spot, spots.end()) << "a side group away from every can and pipe";
            const st_Happen_Event& e = *spot->second;
            // A type 0 event releases its flies once its duration is over: 1 + 18 + 1 = 20. A pipe
            // lasts 100 seconds but lets flies out one second after its delay: 1 + 8 + 1 = 10, or
            // 1 + 78 + 1 = 80.
            const float opens = e.event.type == 0 ? e.time + e.delay + e.duration : e.time + e.delay + 1.0f;
            // Group 15 of layout 2 is the one exception. It starts at second 10, although the cans
            // there open at 1 + 28 + 1 = 30 and 1 + 48 + 1 = 50.
            const bool earlyCanGroup = i == 2 && n == 14;
            EXPECT_EQ(static_cast<float>(g.start), earlyCanGroup ? 10.0f : opens);
        }
        EXPECT_EQ(bosses, i < 2 ? 2u : 1u);
    }
}

// Complements the bounds test: here the smallest and largest values must actually occur, so a
// bound that has become too wide fails as well.
TEST_F(Endless, TheStoredGroupsSpanExactlyTheirStatedBounds) {
    // Smallest and largest value of each bounded field over the 490 stored groups.
    std::map<std::string, std::pair<float, float>> span;
    // The first value of a field enters as both minimum and maximum; try_emplace leaves an
    // existing entry alone, and the next line widens it. Starts 1 and then 40 give {1, 40}.
    auto note = [&span](const std::string& field, float v) {
        const auto it = span.try_emplace(field, v, v).first;
        it->second = {std::min(it->second.first, v), std::max(it->second.second, v)};
    };
    std::set<unsigned> types, kinds;
    std::set<float> scales;
    for (unsigned i = 0; i < 20; ++i) {
        // The loop binds directly to a member of the returned record, which keeps that temporary
        // alive to the end of the loop. Going through a function that returns a reference would
        // not.
        for (const st_Fly_Group_DB& g : layout(i, 0).flyGroups) {
            const st_Fly_DB& f = g.fly;
            EXPECT_EQ(g.event, MakeDefaultEventInfo()) << "layout " << i;
            note("start", static_cast<float>(g.start));
            note("window", static_cast<float>(g.window));
            note("count", static_cast<float>(g.count));
            note("hp", static_cast<float>(f.hp));
            note("bite", static_cast<float>(f.bite));
            note("speed", static_cast<float>(f.speed));
            note("gold", static_cast<float>(f.gold));
            note("target x", f.target.x);
            note("target y", f.target.y);
            if (f.appear.kind == 6) {
                note("spot x", f.appear.rect.origin.x);
                note("spot y", f.appear.rect.origin.y);
            }
            types.insert(f.type), kinds.insert(f.appear.kind), scales.insert(f.scale);
        }
    }
    const std::map<std::string, std::pair<float, float>> stated = {
        {"start", {1, 165}},      {"window", {1, 180}},   {"count", {1, 90}},    {"hp", {1, 20000}},
        {"bite", {3, 20}},        {"speed", {44, 72}},    {"gold", {5, 30}},     {"target x", {160, 800}},
        {"target y", {140, 500}}, {"spot x", {125, 835}}, {"spot y", {125, 550}}};
    // Comparing whole maps checks the field names too, so a note added above needs an entry in
    // stated.
    EXPECT_EQ(span, stated);
    EXPECT_EQ(types, (std::set<unsigned>{1, 2, 3, 4, 5, 6, 8, 9}));
    EXPECT_EQ(kinds, (std::set<unsigned>{1, 3, 4, 5, 6}));
    EXPECT_EQ(scales, (std::set<float>{0.67f, 1.0f, 1.7f}));
}

TEST_F(Endless, BuildingTheStageWritesNoLogLine) {
    // Drops what the reset and the database's init may have logged. The log is checked before
    // readEndlessInfo is called, so only the build is measured.
    engine::clearCapturedLines();
    st_Endless_Stage_DB stage;
    ASSERT_TRUE(CEndlessTable::build(stage));
    EXPECT_TRUE(engine::loggedLines().empty());
    st_Endless_Stage_DB read;
    ASSERT_TRUE(db.readEndlessInfo(read));
    // Ties the two routes together: the stage built directly must equal the one the database hands
    // out.
    EXPECT_EQ(stage, read);
}

using Spot = std::pair<float, float>;
// One side group reduced to what the plan fixes: type, hit points, count, speed, scale.
using Side = std::tuple<unsigned, unsigned, unsigned, unsigned, float>;

// The plans below are filled by position, so the order of these members must not change without
// reordering every plan.
struct FamilyPlan {
    unsigned layout;
    // Flies of the main streams by (type, hit points, entry kind), all from second 1 over 180 s.
    std::map<std::tuple<unsigned, unsigned, unsigned>, unsigned> streams;
    // Whether a main-stream fly heads where its family sends it.
    bool (*aimed)(const st_Fly_DB&);
    // Flour flies are counted apart from the streams and have fixed values in every family.
    unsigned flour;
    // Both lists of start seconds are compared as vectors, so they follow the order in which the
    // layout stores its groups.
    std::vector<unsigned> bigFlyStarts;
    std::vector<unsigned> bossStarts;
    unsigned bossWindow, bossKind;
    // Positions must match the groups' appearance points exactly, because they become map keys.
    std::vector<Spot> cans, pipes;
    // Flies from a can: the slow 2000-hit-point group, then the strong and the small one.
    unsigned canSlow, canStrong, canSmall;
    // The window of the slow can group lies in this range; the other two share the second.
    unsigned slowWindowMin, slowWindowMax, quickWindow;
    // Flies of the larger group out of each pipe (the other holds one fly).
    unsigned pipeFlies;
};

bool sameTarget(const st_Fly_DB& f, float x, float y) {
    return f.target == engine::Point(x, y);
}

TEST_F(Endless, EachFamilyFollowsThePlanOfTheWaves) {
    using K = std::tuple<unsigned, unsigned, unsigned>;
    // Counts go with the keys by position, so at most seven may be given. main(4, {38, 90, ...})
    // yields 38 flies under {1, 5000, 4} and 90 under {1, 1000, 4}.
    auto main = [](unsigned kind, std::vector<unsigned> counts) {
        const K keys[] = {{1, 5000, 0}, {1, 1000, 0}, {3, 12000, 0}, {4, 12000, 0},
                          {2, 8000, 0}, {6, 8000, 0}, {5, 8000, 0}};
        std::map<K, unsigned> out;
        for (size_t i = 0; i < counts.size(); ++i) {
            out[{std::get<0>(keys[i]), std::get<1>(keys[i]), kind}] += counts[i];
        }
        return out;
    };
    // Family three sends its streams in from two sides. The entry kind is part of the key, so
    // adding the kind 4 streams overwrites none of kind 3 and leaves fourteen entries.
    std::map<K, unsigned> d = main(3, {12, 45, 4, 4, 2, 2, 1});
    for (const auto& [k, n] : main(4, {12, 45, 4, 4, 2, 1, 2})) {
        d[k] = n;
    }
    // The aiming rules are lambdas without captures, which is what lets them convert to the plain
    // function pointer in the plan.
    const std::vector<FamilyPlan> plans = {
        {0,
         main(4, {38, 90, 15, 15, 6, 6, 6}),
         [](const st_Fly_DB& f) { return sameTarget(f, 160, 300); },
         10,
         {40, 55, 100, 135, 165},
         {30, 105},
         45,
         4,
         {{700, 125}},
         {{480, 550}, {125, 550}},
         10,
         2,
         10,
         160,
         160,
         2,
         9},
        {1,
         main(3, {40, 90, 15, 15, 6, 6, 6}),
         [](const st_Fly_DB& f) { return f.type == E_FLY_GHOST ? sameTarget(f, 480, 300) : sameTarget(f, 800, 300); },
         10,
         {40, 55, 100, 135, 165},
         {30, 105},
         45,
         3,
         {{260, 125}},
         {{480, 550}, {835, 550}},
         10,
         2,
         10,
         160,
         160,
         2,
         9},
        {2,
         main(1, {28, 90, 10, 10, 4, 4, 4}),
         [](const st_Fly_DB& f) { return sameTarget(f, 480, 500) || sameTarget(f, 480, 400); },
         6,
         {40, 55, 100, 135, 165},
         {30},
         120,
         1,
         {{160, 125}, {800, 125}},
         {{800, 500}, {160, 500}},
         5,
         1,
         5,
         110,
         160,
         1,
         5},
        {3,
         d,
         [](const st_Fly_DB& f) { return f.appear.kind == 3 ? sameTarget(f, 300, 500) : sameTarget(f, 660, 500); },
         5,
         {40, 55, 100, 135},
         {30},
         120,
         1,
         {{160, 125}, {800, 125}},
         {{800, 550}, {160, 550}},
         5,
         1,
         5,
         110,
         160,
         1,
         4},
    };
    // The values of each stream in family A, by type and hit points.
    std::map<std::pair<unsigned, unsigned>, st_Fly_DB> streamValues;
    // Start 1 and window 180 select the first eight groups of layout 0. Their type and hit points
    // are distinct pairs, so none replaces another in the map.
    for (const auto& g : layout(0, 0).flyGroups) {
        if (g.start == 1 && g.window == 180) {
            streamValues[{g.fly.type, g.fly.hp}] = g.fly;
        }
    }
    // The big flies by start second: type and hit points.
    const std::map<unsigned, std::pair<unsigned, unsigned>> bigFlies = {
        {40, {4, 20000}}, {55, {3, 20000}}, {100, {2, 15000}}, {135, {6, 15000}}, {165, {5, 15000}}};
    for (const FamilyPlan& plan : plans) {
        SCOPED_TRACE(testing::Message() << "layout " << plan.layout);
        std::map<K, unsigned> streams;
        // A multiset keeps identical groups apart, so a group stored twice at one position is
        // noticed; a set would swallow it.
        std::map<Spot, std::multiset<Side>> side;
        std::vector<unsigned> big, bosses;
        unsigned flourFlies = 0;
        const auto groups = layout(plan.layout, 0).flyGroups;
        for (size_t n = 0; n < groups.size(); ++n) {
            const st_Fly_Group_DB& g = groups[n];
            const st_Fly_DB& f = g.fly;
            SCOPED_TRACE(testing::Message() << "group " << n + 1);
            // The order of the branches matters. Flour and bosses are recognised by type before
            // scale and appearance are looked at, and what reaches the last branch counts as a
            // main stream. Flour let through to there would add a stream that no plan lists.
            if (f.type == E_FLY_FLOUR) {
                flourFlies += g.count;
                EXPECT_EQ(std::tie(g.start, g.window, f.appear.kind, f.hp, f.bite, f.speed, f.scale, f.gold),
                          std::make_tuple(1u, 180u, 5u, 1u, 3u, 52u, 1.0f, 5u));
            } else if (f.type == E_FLY_BOSS) {
                bosses.push_back(g.start);
                EXPECT_EQ(std::tie(g.window, g.count, f.appear.kind, f.hp, f.bite, f.speed, f.scale, f.gold),
                          std::make_tuple(plan.bossWindow, 1u, plan.bossKind, 20000u, 12u, 72u, 1.0f, 30u));
            } else if (f.scale == 1.7f) {
                big.push_back(g.start);
                EXPECT_EQ(std::tie(g.window, g.count, f.gold), std::make_tuple(1u, 1u, 30u));
                // at() throws for a start second missing from the table, which fails the test, so
                // a big fly at a new second needs an entry there.
                EXPECT_EQ(std::make_pair(static_cast<unsigned>(f.type), f.hp), bigFlies.at(g.start));
                // Family one sends its last big fly to a target of its own.
                if (plan.layout == 1 && g.start == 165) {
                    EXPECT_TRUE(sameTarget(f, 480, 140));
                }
            } else if (f.appear.kind == 6) {
                const Spot spot{f.appear.rect.origin.x, f.appear.rect.origin.y};
                side[spot].insert({f.type, f.hp, g.count, f.speed, f.scale});
                EXPECT_EQ(std::tie(f.bite, f.gold), std::make_tuple(6u, 5u));
                // The type is needed as well, because the flies out of the pipes also have 2000
                // hit points.
                const bool slow = f.hp == 2000 && f.type == E_FLY_COMMON;
                const bool fromPipe = f.type == E_FLY_RAPIDLY;
                if (slow) {
                    EXPECT_TRUE(g.window >= plan.slowWindowMin && g.window <= plan.slowWindowMax) << g.window;
                } else if (fromPipe && g.count > 1) {
                    EXPECT_EQ(g.window, 100u);
                } else if (!fromPipe) {
                    // The strong and the small can group share one short window: 2 seconds in
                    // layouts 0 and 1, 1 second in layouts 2 and 3.
                    EXPECT_EQ(g.window, plan.quickWindow);
                }
            } else {
                EXPECT_EQ(std::tie(g.start, g.window), std::make_tuple(1u, 180u));
                EXPECT_TRUE(plan.aimed(f)) << f.target.x << ", " << f.target.y;
                // Sums over groups, so splitting a stream into several groups of the same type,
                // hit points and kind still satisfies the plan.
                streams[{f.type, f.hp, f.appear.kind}] += g.count;
                // Every family takes bite, speed, scale and gold from family A's stream of the
                // same type and hit points. A pair that A does not have makes at() throw.
                st_Fly_DB want = streamValues.at({f.type, f.hp});
                // Layout 3 departs from family A here: its second group pays 5 gold.
                if (plan.layout == 3 && n == 1) {
                    want.gold = 5;
                }
                EXPECT_EQ(std::tie(f.bite, f.speed, f.scale, f.gold),
                          std::tie(want.bite, want.speed, want.scale, want.gold));
            }
        }
        std::map<Spot, std::multiset<Side>> wantSide;
        // Each can must release exactly these three groups and each pipe exactly two, since the
        // finished maps are compared whole.
        for (const Spot& can : plan.cans) {
            wantSide[can] = {{1, 2000, plan.canSlow, 64, 0.67f},
                             {1, 5000, plan.canStrong, 64, 1.0f},
                             {1, 1000, plan.canSmall, 64, 0.67f}};
        }
        for (const Spot& pipe : plan.pipes) {
            wantSide[pipe] = {{2, 2000, plan.pipeFlies, 70, 0.67f}, {2, 2000, 1, 70, 0.67f}};
        }
        EXPECT_EQ(streams, plan.streams);
        EXPECT_EQ(flourFlies, plan.flour);
        EXPECT_EQ(big, plan.bigFlyStarts);
        EXPECT_EQ(bosses, plan.bossStarts);
        EXPECT_EQ(side, wantSide);
    }
}

// The expected values fit a factor of 1 + 0.15 x level with the fraction dropped. Level 1 turns
// 5000 hit points into 5750 and 12 gold into 13 (13.8); level 10 multiplies by 2.5, giving 12500
// and 30.
TEST_F(Endless, TheLevelRaisesHitPointsAndGoldInSinglePrecision) {
    struct Case {
        // Here group is an index from 0, while the comment on the cases and the failure message
        // count from 1.
        unsigned level, group, hp, gold;
    };
    // Layout 0: group 1 holds 5000 hit points and 12 gold, group 2 1000 and 5, group 8 one hit point.
    const std::vector<Case> cases = {
        {0, 0, 5000, 12}, {1, 0, 5750, 13}, {10, 0, 12500, 30}, {1, 1, 1150, 5},
        {7, 1, 2050, 10}, {3, 1, 1450, 7},  {6, 7, 1, 9},       {7, 7, 2, 10},
    };
    // One hit point stays one up to level 6.
    for (unsigned level = 1; level <= 6; ++level) {
        // At level 6 the factor is 1.9, which still truncates to 1; level 7 gives 2.05 and so the
        // first second hit point, as the last case above states.
        EXPECT_EQ(layout(0, level).flyGroups[7].fly.hp, 1u) << "level " << level;
    }
    for (const Case& c : cases) {
        const st_Fly_Group_DB g = layout(0, c.level).flyGroups[c.group];
        EXPECT_EQ(std::tie(g.fly.hp, g.fly.gold), std::tie(c.hp, c.gold))
            << "level " << c.level << " group " << c.group + 1;
    }
    // 12 x 1.15 = 13.8 becomes 13, while the 5 gold of the sister layouts gives 5.75 and stays 5.
    EXPECT_EQ(layout(19, 1).flyGroups[1].fly.gold, 13u);
    for (unsigned i : {3u, 7u, 11u, 15u}) {
        EXPECT_EQ(layout(i, 1).flyGroups[1].fly.gold, 5u) << "layout " << i;
    }
    // Only hit points and gold change; reads never compound.
    st_Endless_Fly_DB raised = layout(0, 10);
    const st_Endless_Fly_DB stored = layout(0, 0);
    EXPECT_EQ(raised.flyTotal, stored.flyTotal);
    // Putting the stored hit points and gold back makes the records equal only if the level
    // touched nothing else.
    for (size_t n = 0; n < raised.flyGroups.size(); ++n) {
        raised.flyGroups[n].fly.hp = stored.flyGroups[n].fly.hp;
        raised.flyGroups[n].fly.gold = stored.flyGroups[n].fly.gold;
    }
    EXPECT_EQ(raised, stored);
    EXPECT_EQ(layout(0, 5), layout(0, 5));
    // The result is dropped on purpose: this read must leave no trace in the stored table. Level 5
    // then gives 5000 x 1.75 = 8750; raising the 12500 of level 10 again would give 21875.
    layout(0, 10);
    EXPECT_EQ(layout(0, 5).flyGroups[0].fly.hp, 8750u);
}

// The groups are raised in place. Results beyond the 32-bit range must stop at its top, and zero
// must stay zero even at the largest level.
TEST_F(Endless, AHugeLevelSaturatesInsteadOfWrapping) {
    constexpr unsigned kTop = std::numeric_limits<std::uint32_t>::max();
    std::vector<st_Fly_Group_DB> groups(3);
    groups[0].fly.hp = 20000, groups[0].fly.gold = 30;
    groups[1].fly.hp = 4000000000u, groups[1].fly.gold = 1;
    groups[2].fly.hp = 0, groups[2].fly.gold = 0;
    ASSERT_TRUE(CEndlessTable::enhanceHpToFlyDB(groups, kTop));
    EXPECT_EQ(std::tie(groups[0].fly.hp, groups[0].fly.gold), std::make_tuple(kTop, kTop));
    EXPECT_EQ(groups[1].fly.hp, kTop);
    EXPECT_EQ(std::tie(groups[2].fly.hp, groups[2].fly.gold), std::make_tuple(0u, 0u));
    std::vector<st_Fly_Group_DB> nearTop(1);
    nearTop[0].fly.hp = 4000000000u, nearTop[0].fly.gold = 1;
    ASSERT_TRUE(CEndlessTable::enhanceHpToFlyDB(nearTop, 1));
    // A single level is enough to overflow: 4000000000 x 1.15 = 4600000000 lies above 4294967295,
    // and wrapping would leave about 305 million. The gold of 1 becomes 1.15 and drops back to 1.
    EXPECT_EQ(std::tie(nearTop[0].fly.hp, nearTop[0].fly.gold), std::make_tuple(kTop, 1u));
}

// These functions count layouts from 1, unlike the index used in the rest of the tests. A key out
// of range still gets background 1, but empty lists.
TEST_F(Endless, TheTableFunctionsAnswerKeysOutsideOneToTwentyWithNothing) {
    for (unsigned key : {0u, 21u, 255u}) {
        const auto k = static_cast<unsigned char>(key);
        unsigned total = 7;
        EXPECT_EQ(CEndlessTable::background(k), 1u);
        EXPECT_TRUE(CEndlessTable::cheesePositions(k).empty());
        EXPECT_TRUE(CEndlessTable::happenEvents(k).empty());
        EXPECT_TRUE(CEndlessTable::flyGroups(k, total).empty());
        // The caller's total is left as it was for an unknown key, not reset to 0.
        EXPECT_EQ(total, 7u);
    }
    unsigned total = 7;
    EXPECT_EQ(CEndlessTable::flyGroups(1, total).size(), 22u);
    // flyGroups adds to the total instead of setting it, so a caller who wants one layout's number
    // must start from 0. Key 1 is layout 0 with its 22 groups and 225 flies.
    EXPECT_EQ(total, 7u + 225u);
}

}  // namespace
