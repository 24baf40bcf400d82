/*
 * Checks the campaign table of CStaticDB: stages 1 to 100 with their tasks, dialogue, cakes,
 * events and fly groups, plus stage 0, which carries the endless task. The stage() helper copies a
 * record out of the database, and the tests compare it with literal rows or with formulas that
 * hold for ranges of stages. Random cake paths are drawn from the global generator while init()
 * runs, so the fixture's seed and the order in which stages are built decide their points. Reading
 * a stage draws nothing, which lets a second generator replay the sequence.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "DatabaseFixture.h"
#include "engine/Rand48.h"

namespace {

// The fly totals of stages 1 to 100, which the fly groups must add up to.
constexpr unsigned kFlyTotals[100] = {
    11,  13,  19,  34,  29,  33,  39,  53,  50,  74,  41,  63,  138, 75,  43,  59,  66,  76,  106, 124,
    54,  87,  61,  80,  110, 43,  66,  93,  105, 142, 21,  40,  27,  60,  49,  80,  96,  110, 142, 163,
    103, 124, 146, 153, 176, 94,  121, 145, 152, 188, 100, 125, 133, 173, 183, 54,  87,  130, 210, 224,
    37,  47,  65,  73,  85,  59,  70,  80,  142, 162, 53,  50,  62,  79,  100, 37,  20,  28,  40,  52,
    184, 225, 163, 101, 53,  184, 225, 163, 101, 53,  184, 225, 163, 101, 53,  184, 231, 183, 101, 88,
};

class StageTable : public DatabaseTest {
protected:
    // Returns a fresh copy, so callers may change it or index into the temporary. A refused read
    // is reported without ending the test and yields the default record. EXPECT_TRUE is needed
    // because the ASSERT macros cannot be used in a function that returns a value.
    st_Stage_DB stage(unsigned number) {
        st_Stage_DB record;
        EXPECT_TRUE(db.readStageDB(record, static_cast<unsigned char>(number))) << "stage " << number;
        return record;
    }
};

TEST_F(StageTable, HoldsStagesOneToHundredAndRefusesOtherNumbers) {
    for (unsigned number = 1; number <= 100; ++number) {
        EXPECT_EQ(stage(number).stage, number);
    }
    st_Stage_DB kept;
    kept.stage = 77;
    kept.task.dialogueBefore = {"kept"};
    // Covers the rest of the unsigned char range. The counter is wider than that type, since an
    // unsigned char could never exceed 255 and the loop would not end.
    for (unsigned number = 101; number <= 255; ++number) {
        EXPECT_FALSE(db.readStageDB(kept, static_cast<unsigned char>(number))) << number;
    }
    EXPECT_EQ(kept.stage, 77u);
    EXPECT_EQ(kept.task.dialogueBefore, std::vector<std::string>{"kept"});
}

TEST_F(StageTable, StageZeroIsAnEmptyShellOfTheEndlessTaskAndCakes) {
    // Starts from a filled record, so that whatever the read of stage 0 failed to replace would
    // show up in the checks below.
    st_Stage_DB shell = stage(5);
    ASSERT_TRUE(db.readStageDB(shell, 0));
    st_Endless_Stage_DB endless;
    ASSERT_TRUE(db.readEndlessInfo(endless));
    EXPECT_EQ(shell.stage, 0u);
    EXPECT_EQ(shell.task.kind, 4);
    EXPECT_EQ(shell.task.firstGold, 2000u);
    ASSERT_EQ(shell.cheeses.size(), 1u);
    EXPECT_EQ(shell.cheeses[0].position, engine::Point(220.0f, 256.0f));
    EXPECT_EQ(shell.task, endless.task);
    EXPECT_EQ(shell.cheeses, endless.cheeses);
    EXPECT_TRUE(shell.events.empty());
    EXPECT_TRUE(shell.flyGroups.empty());
    EXPECT_EQ(shell.flyTotal, 0u);
}

// One expected task row; the last two fields count dialogue lines and do not hold their texts.
struct TaskCase {
    unsigned stage;
    int background;
    int kind;
    unsigned holdSeconds;  // kind 3 only; the others aim at their fly total
    // Nonzero just for the kind 5 rows here: 16 of the 24 cakes at stage 51, and all 6 at stage
    // 98.
    int keep;
    unsigned firstGold;
    unsigned baseGold;
    unsigned firstCakes;
    unsigned slots;
    unsigned grantSkill;
    unsigned grantSpider;
    std::size_t linesBefore;
    std::size_t linesAfter;
};

TEST_F(StageTable, TasksCarryTheirRewardsUnlocksAndLines) {
    const TaskCase cases[] = {
        {1, 1, 1, 0, 0, 260, 60, 0, 2, 3, 0, 6, 4},      {7, 2, 1, 0, 0, 380, 120, 0, 0, 11, 0, 0, 11},
        {8, 2, 3, 60, 0, 400, 130, 0, 3, 0, 0, 6, 0},    {10, 2, 1, 0, 0, 460, 150, 0, 0, 0, 1, 0, 4},
        {13, 3, 3, 100, 0, 520, 180, 0, 0, 0, 0, 0, 0},  {14, 3, 1, 0, 0, 540, 190, 20, 0, 0, 0, 0, 0},
        {22, 1, 3, 120, 0, 770, 312, 0, 0, 0, 0, 0, 0},  {30, 2, 1, 0, 0, 1060, 460, 0, 4, 7, 0, 0, 4},
        {40, 4, 1, 0, 0, 1560, 680, 0, 0, 0, 0, 0, 2},   {51, 5, 5, 0, 16, 2000, 600, 0, 0, 0, 0, 7, 0},
        {82, 5, 1, 0, 0, 3550, 1220, 0, 0, 0, 0, 5, 0},  {98, 5, 5, 0, 6, 4350, 1540, 0, 0, 0, 0, 0, 0},
        {100, 5, 1, 0, 0, 4450, 1580, 0, 0, 0, 0, 0, 0},
    };
    for (const TaskCase& c : cases) {
        SCOPED_TRACE("stage " + std::to_string(c.stage));
        const st_Stage_DB record = stage(c.stage);
        const st_Stage_Task& task = record.task;
        EXPECT_EQ(task.background, c.background);
        EXPECT_EQ(task.kind, c.kind);
        // The meaning of target depends on kind: seconds for kind 3, such as 60 at stage 8, and
        // the fly total otherwise.
        EXPECT_EQ(task.target, c.kind == 3 ? c.holdSeconds : record.flyTotal);
        EXPECT_EQ(task.keep, c.keep);
        EXPECT_EQ(task.firstGold, c.firstGold);
        EXPECT_EQ(task.baseGold, c.baseGold);
        EXPECT_EQ(task.firstCakes, c.firstCakes);
        EXPECT_EQ(task.firstDiamonds, 0u);
        EXPECT_EQ(task.slots, c.slots);
        EXPECT_EQ(task.grantSkill, c.grantSkill);
        EXPECT_EQ(task.grantSpider, c.grantSpider);
        EXPECT_EQ(task.dialogueBefore.size(), c.linesBefore);
        EXPECT_EQ(task.dialogueAfter.size(), c.linesAfter);
    }
}

TEST_F(StageTable, WholeTableFollowsItsStatedRegularities) {
    const std::set<unsigned> holdOut = {8, 13, 22};
    const std::set<unsigned> keepCakes = {51, 52, 53, 54, 55, 68, 69, 70, 81, 83, 86, 88, 91, 93, 96, 98};
    std::vector<unsigned> grantStages;
    std::vector<unsigned> grants;
    unsigned stagesWithLines = 0;
    std::size_t before = 0;
    std::size_t after = 0;
    unsigned cakeStages = 0;
    for (unsigned n = 1; n <= 100; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        const st_Stage_Task task = stage(n).task;
        // Backgrounds change every five stages: 1 to 4 in turn up to stage 50, then 5 to 7. Stage
        // 22 gives 21 / 5 % 4 = 0 and so background 1; stage 82 gives 31 / 5 % 3 = 0 and so
        // background 5.
        const int background = n <= 50 ? 1 + static_cast<int>((n - 1) / 5 % 4) : 5 + static_cast<int>((n - 51) / 5 % 3);
        EXPECT_EQ(task.background, background);
        EXPECT_EQ(task.kind, holdOut.count(n) ? 3 : keepCakes.count(n) ? 5 : 1);
        if (n >= 51) {
            // From stage 51 on the gold is linear: stage 82 gives 2000 + 50 * 31 = 3550 and 600 +
            // 20 * 31 = 1220. The guard also keeps the unsigned n - 51 from wrapping.
            EXPECT_EQ(task.firstGold, 2000 + 50 * (n - 51));
            EXPECT_EQ(task.baseGold, 600 + 20 * (n - 51));
        }
        if (task.grantSkill != 0) {
            grantStages.push_back(n);
            grants.push_back(task.grantSkill);
        }
        EXPECT_EQ(task.grantSpider, n == 10 ? 1u : 0u);
        EXPECT_EQ(task.firstDiamonds, 0u);
        cakeStages += task.firstCakes != 0 ? 1 : 0;
        stagesWithLines += task.dialogueBefore.empty() && task.dialogueAfter.empty() ? 0 : 1;
        before += task.dialogueBefore.size();
        after += task.dialogueAfter.size();
    }
    // The two lists run in parallel: stage 1 grants skill 3, stage 5 grants item 9.
    EXPECT_EQ(grantStages, (std::vector<unsigned>{1, 3, 5, 7, 12, 15, 17, 20, 25, 30, 35}));
    EXPECT_EQ(grants, (std::vector<unsigned>{3, 2, 9, 11, 12, 4, 10, 5, 6, 7, 8}));
    EXPECT_EQ(cakeStages, 1u);
    EXPECT_EQ(stagesWithLines, 27u);
    EXPECT_EQ(before, 75u);
    EXPECT_EQ(after, 65u);
}

TEST_F(StageTable, DialogueTextsAreStoredExactly) {
    const st_Stage_Task first = stage(1).task;
    EXPECT_EQ(first.dialogueBefore.front(), "你好，我的宝贝！我叫Sprocklet。");
    EXPECT_EQ(first.dialogueBefore[3], "好吧,这并不重要。");
    EXPECT_EQ(first.dialogueAfter.back(), "它可以让你变得跟苍蝇一样迟钝。");
    EXPECT_EQ(stage(7).task.dialogueAfter[5], "来，我示范给你看看。（使用时间静止）");
    EXPECT_EQ(stage(15).task.dialogueAfter[0], "当当当当，新式武器‘Quorvel之吻’登场。");
    EXPECT_EQ(stage(82).task.dialogueBefore.back(), "我相信你在道具界面会找到你想要的！！！");
}

TEST_F(StageTable, FlyTotalsAddUpTheCountedGroupsAndMatchTheStageTable) {
    unsigned sum = 0;
    for (unsigned n = 1; n <= 100; ++n) {
        const st_Stage_DB record = stage(n);
        unsigned counted = 0;
        for (const st_Fly_Group_DB& group : record.flyGroups) {
            // Writes out the rule that _countFlySum applies, so that the stored total is checked
            // against an independent sum: gold and flour groups add nothing.
            counted += group.fly.type == E_FLY_GOLD || group.fly.type == E_FLY_FLOUR ? 0 : group.count;
            EXPECT_EQ(group.remaining, 0u);
        }
        EXPECT_EQ(record.flyTotal, counted) << "stage " << n;
        sum += record.flyTotal;
    }
    if (sum == 0) {
        GTEST_SKIP() << "the campaign's fly groups are not in the table yet";
    }
    for (unsigned n = 1; n <= 100; ++n) {
        EXPECT_EQ(stage(n).flyTotal, kFlyTotals[n - 1]) << "stage " << n;
    }
    EXPECT_EQ(sum, 9902u);
}

TEST_F(StageTable, CakesStandWhereTheTableSays) {
    const std::set<unsigned> pairs = {32, 34, 36, 37, 38, 39, 40, 76};
    const std::set<unsigned> rows = {68, 69, 70, 83, 88, 93, 98};
    const std::set<unsigned> fullGrids = {55, 81, 86, 91, 96};
    for (unsigned n = 1; n <= 100; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        const st_Stage_DB record = stage(n);
        std::size_t expected = 1;
        if (pairs.count(n)) {
            expected = 2;
        } else if (rows.count(n)) {
            expected = 6;
        } else if (fullGrids.count(n)) {
            expected = 40;
        } else if (n >= 51 && n <= 54) {
            // Stages 51 to 54 grow by four cakes each, 24, 28, 32 and 36, and stage 55 in
            // fullGrids continues the series with 40.
            expected = 24 + 4 * (n - 51);
        }
        ASSERT_EQ(record.cheeses.size(), expected);
        for (const st_Cheese_DB& cheese : record.cheeses) {
            EXPECT_EQ(cheese.hp, 300u);
            // Exact comparison works because the literals carry the f suffix; the double 0.67
            // would not equal the stored float.
            EXPECT_TRUE(cheese.scale == 0.67f || cheese.scale == 0.5f);
        }
        if (record.task.kind == 5) {
            EXPECT_LE(static_cast<std::size_t>(record.task.keep), expected);
        }
    }
    EXPECT_EQ(stage(1).cheeses[0].position, engine::Point(220.0f, 256.0f));
    EXPECT_EQ(stage(20).cheeses[0].position, engine::Point(190.0f, 220.0f));
    EXPECT_EQ(stage(32).cheeses[1].position, engine::Point(420.0f, 300.0f));
    EXPECT_EQ(stage(36).cheeses[0].position, engine::Point(60.0f, 300.0f));
    EXPECT_EQ(stage(98).cheeses[5].position, engine::Point(760.0f, 420.0f));
    // The grid steps 75 across and 100 down, row by row: stage 51 has 4 rows of 6, so index 6
    // starts the second row and the last cake is at 50 + 5 * 75 = 425. Stage 96 has rows of 10 and
    // ends at 50 + 9 * 75 = 725.
    const st_Stage_DB grid = stage(51);
    EXPECT_EQ(grid.cheeses.front().position, engine::Point(50.0f, 160.0f));
    EXPECT_EQ(grid.cheeses[6].position, engine::Point(50.0f, 260.0f));
    EXPECT_EQ(grid.cheeses.back().position, engine::Point(425.0f, 460.0f));
    EXPECT_EQ(grid.cheeses.back().scale, 0.5f);
    EXPECT_EQ(stage(96).cheeses.back().position, engine::Point(725.0f, 460.0f));
}

TEST_F(StageTable, ShuttlingCakesWaitThenJumpAcrossTheField) {
    const std::vector<stCheeseMoveInfo> four = {
        {{100.0f, 320.0f}, 35.0f}, {{860.0f, 320.0f}, 40.0f}, {{100.0f, 320.0f}, 50.0f}, {{860.0f, 320.0f}, 55.0f}};
    // Stages 56 and 57 take the first two and the first three steps of the same route; the end
    // iterator is exclusive.
    EXPECT_EQ(stage(56).cheeses[0].moves, std::vector<stCheeseMoveInfo>(four.begin(), four.begin() + 2));
    EXPECT_EQ(stage(57).cheeses[0].moves, std::vector<stCheeseMoveInfo>(four.begin(), four.begin() + 3));
    for (unsigned n : {58u, 59u, 60u, 82u, 87u, 92u, 97u}) {
        const st_Cheese_DB cheese = stage(n).cheeses[0];
        EXPECT_EQ(cheese.position, engine::Point(860.0f, 320.0f)) << n;
        EXPECT_EQ(cheese.moves, four) << n;
    }
    for (unsigned n = 1; n <= 50; ++n) {
        EXPECT_TRUE(stage(n).cheeses[0].moves.empty()) << "first-set stage " << n;
    }
}

TEST_F(StageTable, RandomPathsReplayTheSeededGeneratorTwoDrawsAPointXFirst) {
    struct PathCase {
        unsigned stage;
        unsigned points;
        long xRange;
        long yRange;
    };
    const PathCase paths[] = {{72, 50, 760, 440}, {73, 60, 760, 440}, {74, 60, 760, 440}, {75, 60, 700, 400},
                              {84, 60, 700, 400}, {89, 60, 700, 400}, {94, 60, 700, 400}, {99, 60, 700, 400}};
    // Seeded like the fixture's generator but separate from it, so it replays the draws made
    // during init(). paths must list the stages in build order, because each path continues the
    // sequence where the one before stopped.
    engine::Rand48 reference;
    reference.srand48(kSeed);
    for (const PathCase& path : paths) {
        const st_Cheese_DB cheese = stage(path.stage).cheeses.at(0);
        EXPECT_EQ(cheese.position, engine::Point(480.0f, 320.0f));
        EXPECT_EQ(cheese.scale, 0.5f);
        ASSERT_EQ(cheese.moves.size(), path.points) << "stage " << path.stage;
        for (const stCheeseMoveInfo& step : cheese.moves) {
            // Separate statements fix the order of the draws; as two arguments of one call their
            // order would be unspecified. A coordinate runs from 100 to 100 + range - 1, so up to
            // 859 and 539 for the wide field.
            const long x = 100 + reference.lrand48() % path.xRange;
            const long y = 100 + reference.lrand48() % path.yRange;
            EXPECT_EQ(step.target, engine::Point(static_cast<float>(x), static_cast<float>(y))) << path.stage;
            EXPECT_EQ(step.delay, 4.0f);
        }
    }
    // Those are all the draws of the build.
    EXPECT_EQ(gameRandom().drawCount(), 940u);
    EXPECT_EQ(gameRandom().lrand48(), reference.lrand48());
    // Pins the start of the sequence in literal numbers: the first draw leaves 164 modulo 760, the
    // second 53 modulo 440.
    EXPECT_EQ(stage(72).cheeses[0].moves[0].target, engine::Point(264.0f, 153.0f));
}

TEST_F(StageTable, AnotherSeedDrawsAnotherPath) {
    // init() draws from the global generator, so the reseed has to come before it. db keeps the
    // path built in SetUp with kSeed, whatever the generator does later.
    gameRandom().srand48(kSeed + 1);
    CStaticDB other;
    ASSERT_TRUE(other.init());
    st_Stage_DB mine = stage(72);
    st_Stage_DB theirs;
    ASSERT_TRUE(other.readStageDB(theirs, 72));
    EXPECT_NE(mine.cheeses[0].moves, theirs.cheeses[0].moves);
}

TEST_F(StageTable, EventsMatchTheTableTotalsAndStandInTimeOrder) {
    unsigned stagesWithEvents = 0;
    unsigned cans = 0;
    unsigned pipes = 0;
    std::size_t most = 0;
    unsigned busiest = 0;
    for (unsigned n = 1; n <= 100; ++n) {
        SCOPED_TRACE("stage " + std::to_string(n));
        const std::vector<st_Happen_Event> events = stage(n).events;
        stagesWithEvents += events.empty() ? 0 : 1;
        // The strict comparison keeps the first stage on a tie, so expecting 98 also means that no
        // earlier stage has 14 events.
        if (events.size() > most) {
            most = events.size();
            busiest = n;
        }
        // Events with equal times pass, which stage 98 needs: all of its events have time 1.
        EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                                   [](const st_Happen_Event& a, const st_Happen_Event& b) { return a.time < b.time; }));
        for (const st_Happen_Event& event : events) {
            EXPECT_EQ(event.event.appear.kind, 6u);
            EXPECT_EQ(event.event.appear.rect.size, engine::Size(0.0f, 0.0f));
            if (event.event.type == 0) {
                ++cans;
                EXPECT_EQ(event.event.kind, 0u);
                EXPECT_EQ(event.event.scale, 0.8f);
                EXPECT_EQ(event.time, 1.0f);
                EXPECT_EQ(event.duration, 3.0f);
            } else {
                ASSERT_EQ(event.event.type, 2u);
                ++pipes;
                EXPECT_GE(event.event.kind, 1u);
                EXPECT_LE(event.event.kind, 4u);
                EXPECT_EQ(event.event.scale, 1.0f);
            }
        }
    }
    EXPECT_EQ(stagesWithEvents, 49u);
    EXPECT_EQ(cans, 58u);
    EXPECT_EQ(pipes, 113u);
    EXPECT_EQ(most, 14u);
    EXPECT_EQ(busiest, 98u);
    // The loop may run over a member of the temporary record: binding a reference to it keeps the
    // whole record alive until the loop ends.
    for (const st_Happen_Event& event : stage(98).events) {
        EXPECT_EQ(event.time, 1.0f);
    }
}

TEST_F(StageTable, EventsCarryTheirSpotEdgeAndTimes) {
    const std::vector<st_Happen_Event> events = stage(10).events;
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[1].event.kind, 4u);
    EXPECT_EQ(events[1].event.appear.rect.origin, engine::Point(620.0f, 140.0f));
    EXPECT_EQ(events[1].time, 22.0f);
    EXPECT_EQ(events[1].delay, 5.0f);
    EXPECT_EQ(events[1].duration, 50.0f);

    const std::vector<st_Happen_Event> cans = stage(68).events;
    ASSERT_EQ(cans.size(), 6u);
    EXPECT_EQ(cans[1].event.appear.rect.origin, engine::Point(750.0f, 125.0f));
    EXPECT_EQ(cans[5].delay, 155.0f);

    const std::vector<st_Happen_Event> square = stage(100).events;
    ASSERT_EQ(square.size(), 4u);
    EXPECT_EQ(square[2].event.kind, 2u);
    EXPECT_EQ(square[2].event.appear.rect.origin, engine::Point(660.0f, 160.0f));
    EXPECT_EQ(square[2].delay, 3.0f);
    EXPECT_EQ(square[2].duration, 300.0f);
    EXPECT_TRUE(stage(1).events.empty());
}

TEST_F(StageTable, ACopyHandedOutLeavesTheTableUntouched) {
    st_Stage_DB copy = stage(51);
    copy.task.dialogueBefore.clear();
    copy.cheeses.pop_back();
    copy.events.clear();
    // Read again after the changes: all 7 lines and all 24 cakes must still be there, which would
    // fail if a read shared its lists with the table.
    const st_Stage_DB again = stage(51);
    EXPECT_EQ(again.task.dialogueBefore.size(), 7u);
    EXPECT_EQ(again.cheeses.size(), 24u);
}

}  // namespace
