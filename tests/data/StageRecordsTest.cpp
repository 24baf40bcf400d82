/*
 * Checks the plain record types behind the stage table and the functions that fill them, without
 * building a database. The tests pin the default values, show that the makers also set the fields
 * their callers cannot pass, and make sure that a copied stage shares no list or text with its
 * source. The stage table tests rely on that last point, since they read stages into records of
 * their own and change them.
 */
#include <gtest/gtest.h>

#include "data/StageRecordMakers.h"
#include "data/st_Cheese_DB.h"
#include "data/st_Endless_Stage_DB.h"
#include "data/st_Happen_Event.h"
#include "data/st_Stage_DB.h"

namespace {

TEST(StageRecords, DefaultsPlaceThingsAtTheCentreAndSendTheDefaultFly) {
    const st_Appear_Info appear;
    EXPECT_EQ(appear.kind, 6u);
    EXPECT_EQ(appear.rect, engine::Rect(480.0f, 320.0f, 0.0f, 0.0f));

    const st_Fly_DB fly;
    EXPECT_EQ(fly.type, E_FLY_COMMON);
    EXPECT_EQ(fly.hp, 200u);
    EXPECT_EQ(fly.bite, 10u);
    EXPECT_EQ(fly.speed, 30u);
    EXPECT_EQ(fly.scale, 1.0f);
    EXPECT_EQ(fly.gold, 10u);
    EXPECT_EQ(fly.reserved1, 0u);
    EXPECT_EQ(fly.target, engine::Point(-1.0f, 0.0f));
    EXPECT_EQ(fly.reserved2, 1.0f);

    const st_Stage_Task task;
    EXPECT_EQ(task.background, 1);
    EXPECT_EQ(task.kind, 1);
    EXPECT_EQ(task, st_Stage_Task{});
    EXPECT_EQ(st_Endless_Stage_DB().pause, 0.0f);
    EXPECT_EQ(st_Endless_Fly_DB().background, 0u);
}

TEST(StageRecords, MakersFillEveryFieldAndClearTheReservedOnes) {
    const st_Event_Info byDefault = MakeDefaultEventInfo();
    EXPECT_EQ(byDefault.type, 0u);
    EXPECT_EQ(byDefault.kind, 5u);
    EXPECT_EQ(byDefault.scale, 1.0f);
    EXPECT_EQ(byDefault.appear, st_Appear_Info());

    const st_Appear_Info edge(4, engine::Rect());
    const st_Event_Info pipe = MakeEventInfo(2, 3, 0.5f, edge);
    EXPECT_EQ(pipe.type, 2u);
    EXPECT_EQ(pipe.kind, 3u);
    EXPECT_EQ(pipe.scale, 0.5f);
    EXPECT_EQ(pipe.appear, edge);

    const st_Fly_DB fly = MakeFlyDB(9, 20000, 12, 72, 1.7f, 30, engine::Point(160.0f, 300.0f), edge);
    // MakeFlyDB takes eight values and sets the two reserved fields to 0, even reserved2, whose
    // default is 1. Type 9 is expected to become E_FLY_BOSS.
    EXPECT_EQ(fly, st_Fly_DB(E_FLY_BOSS, 20000, 12, 72, 1.7f, 30, 0, engine::Point(160.0f, 300.0f), edge, 0.0f));

    const st_Fly_Group_DB group = MakeFlyGroupDB(40, 180, 38, fly, byDefault);
    EXPECT_EQ(group.start, 40u);
    EXPECT_EQ(group.window, 180u);
    EXPECT_EQ(group.count, 38u);
    EXPECT_EQ(group.fly, fly);
    EXPECT_EQ(group.event, byDefault);
    // remaining is not an argument of the maker and starts at 0.
    EXPECT_EQ(group.remaining, 0u);
}

TEST(StageRecords, GoldAndFlourFliesNeverCountTowardsTheTotal) {
    for (unsigned type = 1; type <= 13; ++type) {
        unsigned total = 10;
        // With 10 already counted, a group of 5 gives 15, except for types 7 and 8, which leave
        // the total at 10.
        _countFlySum(total, 5, type);
        EXPECT_EQ(total, type == 7 || type == 8 ? 10u : 15u) << "type " << type;
    }
}

TEST(StageRecords, ACopiedStageOwnsItsListsAndTexts) {
    st_Stage_DB stored;
    stored.task.dialogueBefore = {"a"};
    stored.cheeses.emplace_back(300, engine::Point(1.0f, 2.0f), 0.5f,
                                std::vector<stCheeseMoveInfo>{{engine::Point(3.0f, 4.0f), 4.0f}});
    stored.events.emplace_back(1.0f, 2.0f, 3.0f, MakeDefaultEventInfo());
    stored.flyGroups.push_back(MakeFlyGroupDB(1, 2, 3, st_Fly_DB(), MakeDefaultEventInfo()));

    // The changes below reach into nested vectors and strings, where a shallow copy would alter
    // stored as well.
    st_Stage_DB copy = stored;
    copy.task.dialogueBefore[0] = "b";
    copy.cheeses[0].moves[0].delay = 9.0f;
    copy.events[0].time = 9.0f;
    copy.flyGroups[0].remaining = 3;

    EXPECT_EQ(stored.task.dialogueBefore[0], "a");
    EXPECT_EQ(stored.cheeses[0].moves[0].delay, 4.0f);
    EXPECT_EQ(stored.events[0].time, 1.0f);
    EXPECT_EQ(stored.flyGroups[0].remaining, 0u);
}

}  // namespace
