/*
 * Pins the contents of the achievement table, read through the fixture's database by id. One test
 * walks all rows and compares their sums, one checks the condition kind of each id, and one
 * compares the first and last row in full and asks for ids outside the table. The tests only read,
 * so they depend on no order.
 */
#include <gtest/gtest.h>

#include "DatabaseFixture.h"

namespace {

using AchieveTable = DatabaseTest;

TEST_F(AchieveTable, RowsAddUpToTheTableTotals) {
    ASSERT_EQ(db.getAchieveNums(), 102u);
    unsigned cakeRows = 0;
    unsigned cakes = 0;
    unsigned diamondRows = 0;
    unsigned diamonds = 0;
    unsigned score = 0;
    for (unsigned id = 1; id <= 102; ++id) {
        const st_Achieve_DB row = db.getAchieveDB(id);
        EXPECT_EQ(row.id, id);
        EXPECT_FALSE(row.name.empty());
        EXPECT_EQ(db.getScoreByGetAchieve(id), row.score);
        EXPECT_EQ(db.IsAchieveVeto(id), id >= 63 && id <= 67) << id;
        EXPECT_LE(row.kind, 13u);
        // Rows pay in currency 2 or 3 and nothing else, so the two row counts must add up to the
        // table: 35 + 67 = 102.
        if (row.currency == 2) {
            ++cakeRows;
            cakes += row.reward;
        } else {
            EXPECT_EQ(row.currency, 3u) << id;
            ++diamondRows;
            diamonds += row.reward;
        }
        score += row.score;
    }
    EXPECT_EQ(cakeRows, 35u);
    EXPECT_EQ(cakes, 3690u);
    EXPECT_EQ(diamondRows, 67u);
    EXPECT_EQ(diamonds, 238u);
    EXPECT_EQ(score, 279975u);
}

TEST_F(AchieveTable, ConditionKindsCoverTheirRows) {
    struct KindRange {
        unsigned kind;
        unsigned first;
        unsigned last;
    };
    // The ranges join without a gap from 1 to 102, so each id is checked once. A kind may come
    // back in a later range, as 2 does for 5 to 8, 31 to 35 and 94 to 98.
    const KindRange ranges[] = {
        {1, 1, 4},    {2, 5, 8},    {6, 9, 9},    {7, 10, 12}, {8, 13, 15}, {3, 16, 18},  {9, 19, 22},
        {10, 23, 25}, {11, 26, 28}, {12, 29, 30}, {2, 31, 35}, {4, 36, 41}, {5, 42, 42},  {4, 43, 44},
        {0, 45, 68},  {13, 69, 85}, {1, 86, 88},  {9, 89, 93}, {2, 94, 98}, {0, 99, 102},
    };
    for (const KindRange& range : ranges) {
        for (unsigned id = range.first; id <= range.last; ++id) {
            EXPECT_EQ(db.getAchieveDB(id).kind, range.kind) << "achievement " << id;
        }
    }
}

TEST_F(AchieveTable, TellingRowsAndTheDefaultOutsideTheRange) {
    const st_Achieve_DB first = db.getAchieveDB(1);
    EXPECT_EQ(first.name, "有星星");
    EXPECT_EQ(first.describe, "以三颗星级通过1个关卡");
    EXPECT_EQ(first.currency, 2u);
    EXPECT_EQ(first.reward, 10u);
    EXPECT_EQ(first.target, 1u);
    EXPECT_EQ(first.score, 5u);
    EXPECT_EQ(first.shareGold, 100u);

    const st_Achieve_DB last = db.getAchieveDB(102);
    EXPECT_EQ(last.name, "苍蝇终结者");
    EXPECT_EQ(last.describe, "在无尽关卡中守住200波苍蝇进攻");
    EXPECT_EQ(last.currency, 3u);
    EXPECT_EQ(last.reward, 30u);
    EXPECT_EQ(last.target, 200u);
    EXPECT_EQ(last.score, 100000u);
    EXPECT_EQ(last.shareGold, 5000u);
    EXPECT_TRUE(db.getAchieveDB(64).hidden);

    for (unsigned id : {48u, 49u, 50u, 51u, 63u, 64u, 65u, 66u, 67u}) {
        EXPECT_EQ(db.getScoreByGetAchieve(id), 0u) << id;
    }
    // Ids just below and above the table, and one too large for a signed 32-bit number, give a
    // default row. Its currency is 1, which no real row has.
    for (unsigned id : {0u, 103u, 4000000000u}) {
        EXPECT_EQ(db.getAchieveDB(id), st_Achieve_DB()) << id;
        EXPECT_EQ(db.getAchieveDB(id).currency, 1u);
        EXPECT_EQ(db.getScoreByGetAchieve(id), 0u);
        EXPECT_FALSE(db.IsAchieveVeto(id));
    }
}

}  // namespace
