/*
 * Pins the built-in tables of the shoot minigame: fly kinds, appearance rows, harm modes, silk and
 * field numbers, and shop items. Before a test the fixture resets the engine, fetches the
 * singleton and builds its tables, so the tests share one pointer yet do not depend on each other.
 * The expected values are written out here a second time, so a change to the tables has to be made
 * in both places. The last test builds the tables again, with and without a reset between, and
 * checks that the rows do not pile up.
 */
#include "engine/testing/ResetAll.h"
#include "minigames/shoot/CCorpseData.h"

#include <gtest/gtest.h>

#include <array>
#include <iterator>
#include <string>
#include <vector>

namespace {

using CJQ::CCorpseData;

// A row as the table writes it, in its column order.
struct RowCase {
    // Counts from 1, so the matching record sits at index row - 1.
    int row;
    int stage;
    int kind;
    int probability;
    int interval;
    int special;
    int group;
    float fExtra;
    int nExtra;
};

// Rows are grouped by stage, but within a stage they are not sorted by kind: in stage 4, row 16 is
// kind 6 and row 17 is kind 5. That order is part of what is tested, so a row put in the middle
// means renumbering those after it. Special is 3 for kind 5, 2 for kinds 6 and 9, and 1 for the
// rest.
constexpr RowCase kRows[] = {
    {1, 1, 1, 100, 50, 1, 1, 80.0f, 50},      {2, 1, 2, 50, 50, 1, 1, 90.0f, 50},
    {3, 1, 3, 75, 30, 1, 1, 100.0f, 120},     {4, 2, 2, 50, 50, 1, 1, 90.0f, 50},
    {5, 2, 3, 70, 40, 1, 1, 70.0f, 120},      {6, 2, 4, 100, 50, 1, 1, 70.0f, 150},
    {7, 3, 2, 60, 50, 1, 1, 110.0f, 60},      {8, 3, 3, 60, 40, 1, 1, 80.0f, 120},
    {9, 3, 4, 100, 50, 1, 1, 70.0f, 150},     {10, 3, 5, 100, 100, 3, 1, 100.0f, 110},
    {11, 3, 7, 40, 100, 1, 1, 140.0f, 60},    {12, 3, 10, 75, 120, 1, 1, 100.0f, 120},
    {13, 4, 2, 70, 50, 1, 1, 120.0f, 70},     {14, 4, 3, 60, 40, 1, 1, 80.0f, 95},
    {15, 4, 4, 70, 55, 1, 1, 70.0f, 120},     {16, 4, 6, 100, 50, 2, 1, 90.0f, 100},
    {17, 4, 5, 100, 100, 3, 1, 110.0f, 110},  {18, 4, 7, 40, 100, 1, 1, 140.0f, 60},
    {19, 4, 10, 75, 120, 1, 1, 100.0f, 120},  {20, 4, 11, 60, 200, 1, 1, 100.0f, 120},
    {21, 5, 2, 70, 45, 1, 1, 120.0f, 80},     {22, 5, 3, 60, 40, 1, 1, 80.0f, 100},
    {23, 5, 4, 80, 55, 1, 1, 70.0f, 130},     {24, 5, 6, 100, 50, 2, 1, 90.0f, 100},
    {25, 5, 5, 100, 100, 3, 1, 110.0f, 120},  {26, 5, 7, 40, 100, 1, 1, 140.0f, 60},
    {27, 5, 10, 75, 120, 1, 1, 100.0f, 120},  {28, 5, 12, 60, 150, 1, 1, 100.0f, 120},
    {29, 6, 2, 80, 45, 1, 1, 120.0f, 70},     {30, 6, 3, 60, 40, 1, 1, 80.0f, 120},
    {31, 6, 4, 75, 60, 1, 1, 70.0f, 140},     {32, 6, 6, 100, 50, 2, 1, 90.0f, 120},
    {33, 6, 5, 100, 100, 3, 1, 110.0f, 120},  {34, 6, 7, 40, 100, 1, 1, 140.0f, 60},
    {35, 6, 10, 75, 120, 1, 1, 100.0f, 120},  {36, 6, 11, 60, 200, 1, 1, 100.0f, 120},
    {37, 7, 2, 80, 40, 1, 1, 120.0f, 70},     {38, 7, 3, 50, 30, 1, 1, 80.0f, 135},
    {39, 7, 4, 85, 60, 1, 1, 70.0f, 180},     {40, 7, 6, 100, 50, 2, 1, 90.0f, 135},
    {41, 7, 8, 70, 35, 1, 1, 80.0f, 135},     {42, 7, 5, 100, 100, 3, 1, 110.0f, 120},
    {43, 7, 7, 40, 100, 1, 1, 140.0f, 60},    {44, 7, 10, 75, 120, 1, 1, 100.0f, 120},
    {45, 7, 12, 60, 180, 1, 1, 100.0f, 120},  {46, 7, 11, 60, 180, 1, 1, 100.0f, 120},
    {47, 8, 2, 90, 40, 1, 1, 120.0f, 70},     {48, 8, 3, 80, 40, 1, 1, 60.0f, 135},
    {49, 8, 4, 85, 60, 1, 1, 70.0f, 180},     {50, 8, 6, 100, 50, 2, 1, 90.0f, 135},
    {51, 8, 8, 100, 50, 1, 1, 80.0f, 130},    {52, 8, 5, 100, 100, 3, 1, 110.0f, 120},
    {53, 8, 7, 40, 100, 1, 1, 140.0f, 60},    {54, 8, 10, 75, 120, 1, 1, 100.0f, 120},
    {55, 8, 12, 60, 160, 1, 1, 100.0f, 120},  {56, 8, 11, 60, 160, 1, 1, 100.0f, 120},
    {57, 9, 2, 100, 40, 1, 1, 120.0f, 100},   {58, 9, 3, 80, 40, 1, 1, 60.0f, 160},
    {59, 9, 4, 85, 60, 1, 1, 70.0f, 200},     {60, 9, 6, 100, 50, 2, 1, 90.0f, 180},
    {61, 9, 5, 100, 100, 3, 1, 110.0f, 120},  {62, 9, 7, 40, 100, 1, 1, 140.0f, 60},
    {63, 9, 10, 75, 120, 1, 1, 100.0f, 120},  {64, 9, 12, 60, 150, 1, 1, 100.0f, 120},
    {65, 9, 11, 60, 150, 1, 1, 100.0f, 120},  {66, 9, 13, 60, 150, 1, 1, 100.0f, 120},
    {67, 10, 2, 80, 40, 1, 1, 125.0f, 100},   {68, 10, 3, 60, 40, 1, 1, 80.0f, 150},
    {69, 10, 4, 85, 60, 1, 1, 70.0f, 230},    {70, 10, 8, 100, 60, 1, 1, 80.0f, 100},
    {71, 10, 6, 100, 50, 2, 1, 90.0f, 180},   {72, 10, 9, 100, 250, 2, 1, 60.0f, 500},
    {73, 10, 5, 100, 100, 3, 1, 110.0f, 120}, {74, 10, 7, 40, 100, 1, 1, 140.0f, 60},
    {75, 10, 10, 75, 100, 1, 1, 100.0f, 120}, {76, 10, 12, 60, 150, 1, 1, 100.0f, 120},
    {77, 10, 11, 60, 150, 1, 1, 100.0f, 120}, {78, 10, 13, 60, 150, 1, 1, 100.0f, 120},
};

class CorpseDataTest : public ::testing::Test {
protected:
    // The order matters. A reset sets the singleton's pointer to null, so Instance() has to follow
    // it, and initDB() then fills the tables that the tests read.
    void SetUp() override {
        engine::testing::resetAll();
        data = CCorpseData::Instance();
        data->initDB();
    }
    // Keeps the filled tables from leaking into whichever test runs next in the same process.
    void TearDown() override { engine::testing::resetAll(); }

    // Borrowed from the singleton, never deleted here, and stale after the next resetAll().
    CCorpseData* data = nullptr;
};

TEST_F(CorpseDataTest, KindsHoldTheirNumbersAndOddKindsReadEmpty) {
    // The values go by position: kind, health, speed, score, gold, a number that is 1 for kind 7
    // alone, and scale. Kind 9 thus has health 300, speed 50, score 500 and gold 100.
    const CJQ::stCorpseFly expected[] = {
        {1, 50.0f, 60.0f, 10, 0, 0, 0.75f},    {2, 70.0f, 135.0f, 15, 0, 0, 0.6f},
        {3, 105.0f, 100.0f, 30, 0, 0, 0.9f},   {4, 120.0f, 90.0f, 25, 0, 0, 1.0f},
        {5, 60.0f, 110.0f, 50, 0, 0, 0.6f},    {6, 90.0f, 110.0f, 28, 0, 0, 0.6f},
        {7, 50.0f, 145.0f, 10, 0, 1, 0.5f},    {8, 60.0f, 50.0f, 10, 0, 0, 0.6f},
        {9, 300.0f, 50.0f, 500, 100, 0, 0.6f}, {10, 80.0f, 150.0f, 35, 0, 0, 0.6f},
        {11, 130.0f, 90.0f, 50, 0, 0, 0.6f},   {12, 100.0f, 110.0f, 35, 0, 0, 0.6f},
        {13, 115.0f, 100.0f, 50, 0, 0, 0.6f},
    };
    // The loop below looks up known kinds and would not notice an extra one, so the count is
    // checked on its own.
    ASSERT_EQ(data->getCorpseKinds().size(), std::size(expected));
    for (const CJQ::stCorpseFly& kind : expected) {
        EXPECT_EQ(data->readCorpserTypeDB(kind.nKind), kind) << "kind " << kind.nKind;
    }
    // 0 and 14 lie just outside the valid range of 1 to 13. A miss gives a default record and no
    // error, so a caller can tell it only by the record's contents.
    for (const int odd : {0, 14, -1, 1000}) {
        EXPECT_EQ(data->readCorpserTypeDB(odd), CJQ::stCorpseFly{}) << "kind " << odd;
    }
}

TEST_F(CorpseDataTest, AppearanceRowsFollowTheTableInScanOrderWithTheirKindsRecords) {
    const std::vector<CJQ::stCorpserFlyAppear>& rows = data->getAppearRows();
    ASSERT_EQ(rows.size(), std::size(kRows));
    for (const RowCase& expected : kRows) {
        const CJQ::stCorpserFlyAppear& row = rows.at(static_cast<std::size_t>(expected.row - 1));
        SCOPED_TRACE("row " + std::to_string(expected.row));
        EXPECT_EQ(row.nStage, expected.stage);
        EXPECT_EQ(row.nKind, expected.kind);
        EXPECT_EQ(row.nProbability, expected.probability);
        EXPECT_EQ(row.nInterval, expected.interval);
        EXPECT_EQ(row.nSpecial, expected.special);
        EXPECT_EQ(row.nGroup, expected.group);
        EXPECT_FLOAT_EQ(row.fExtra, expected.fExtra);
        EXPECT_EQ(row.nExtra, expected.nExtra);
        // A row carries the full record of its kind, so a changed kind has to show up in its rows
        // as well; kind 2, for example, is in rows 2, 4 and 7 among others.
        EXPECT_EQ(row.stFly, data->readCorpserTypeDB(expected.kind));
    }
    // Stage 1 is counted in slot 0. A stage outside 1 to 10 makes at() throw, which fails the
    // test.
    std::array<int, 10> perStage{};
    for (const CJQ::stCorpserFlyAppear& row : rows) {
        ++perStage.at(static_cast<std::size_t>(row.nStage - 1));
    }
    // The counts add up to the 78 rows: 3 + 3 + 6 + 8 + 8 + 8 + 10 + 10 + 10 + 12.
    EXPECT_EQ(perStage, (std::array<int, 10>{3, 3, 6, 8, 8, 8, 10, 10, 10, 12}));

    // Plain indexes count from 0, so 26 is row 27 and 72 is row 73. These checks do not go through
    // kRows and would catch a slip made in it.
    EXPECT_EQ(rows[26].nStage, 5);
    EXPECT_EQ(rows[26].nKind, 10);
    EXPECT_EQ(rows[72].nStage, 10);
    EXPECT_EQ(rows[72].nKind, 5);
    const CJQ::stCorpseFly& boss = rows[71].stFly;
    EXPECT_EQ(boss.nKind, 9);
    EXPECT_FLOAT_EQ(boss.fHp, 300.0f);
    EXPECT_FLOAT_EQ(boss.fSpeed, 50.0f);
    EXPECT_EQ(boss.nScore, 500);
    EXPECT_EQ(boss.nGold, 100);
}

TEST_F(CorpseDataTest, HarmModesLeaveMinusOneFieldsAlone) {
    // The -1 entries are expected to be stored as they stand; replacing them with 0 or 1.0 while
    // building the table would fail here.
    const std::array<CJQ::st_Corpse_Harm_Mode, 4> expected = {{
        {0, 1.0f, 0, 0, 0, 1.0f},
        {1, -1.0f, 1, 1, 20, -1.0f},
        {2, -1.0f, 3, -1, 40, -1.0f},
        {3, -1.0f, 2, -1, 30, 1.2f},
    }};
    EXPECT_EQ(*data->getHarmModes(), expected);
}

TEST_F(CorpseDataTest, SilkTuningAndFieldDataAreTheirConstants) {
    const CJQ::stSilkData silk{100.0f, 120.0f, 10.0f, 80.0f, 10, 0.5f, 0.075f};
    EXPECT_EQ(data->readSilkData(), silk);

    const CJQ::stOtherData other = data->readOtherData();
    // The first three cheeses share the heights of the first three entries, so a fly walking
    // straight left from x 960 comes to one at x 50. The fourth entry, at height 260, has no
    // cheese and its slot stays {0, 0}.
    const std::array<engine::Point, 4> cheese = {{{50, 510}, {50, 420}, {50, 330}, {0, 0}}};
    const std::array<engine::Point, 4> entry = {{{960, 510}, {960, 420}, {960, 330}, {960, 260}}};
    EXPECT_EQ(other.aCheese, cheese);
    EXPECT_EQ(other.aEntry, entry);
    EXPECT_EQ(other.nStageCount, 10);
    EXPECT_EQ(other.nStageTime, 300);
    EXPECT_EQ(other.nHpAdd, 0);
    EXPECT_EQ(other.nSpeedAdd, 5);
    EXPECT_FLOAT_EQ(other.fHpRate, 1.05f);
    EXPECT_FLOAT_EQ(other.fSpeedRate, 1.02f);
    EXPECT_EQ(other.nSpeedBase, 10);
    EXPECT_EQ(other.nHpBase, 0);
    EXPECT_FLOAT_EQ(other.fHpStageRate, 0.0f);
    EXPECT_FLOAT_EQ(other.fSpeedStageRate, 0.0f);
    EXPECT_EQ(data->readOtherData(), other) << "every read gives the same record";
}

// One shop item as the table writes it.
struct ShopCase {
    unsigned key;
    const char* name;
    const char* describe;
    const char* levelInfo;
    unsigned maxLevel;
    // Indexed by level, with the last nonzero price at index maxLevel: 25 at 5 for most items, 20
    // at 7 for key 1.
    std::array<int, 10> diamonds;
    std::array<int, 10> cakes;
};

TEST_F(CorpseDataTest, ShopItemsHoldTheirTextsAndPrices) {
    // Shared by five of the six items. Where both prices are set, the cakes are 175 times the
    // diamonds: 2 and 350, 4 and 700, 8 and 1400. A level with diamonds but no cakes has 0 in the
    // second list.
    const std::array<int, 10> diamonds{0, 2, 4, 8, 15, 25, 0, 0, 0, 0};
    const std::array<int, 10> cakes{0, 350, 700, 1400, 0, 0, 0, 0, 0, 0};
    const ShopCase cases[] = {
        {0, "数量优势", "你拥有蜘蛛种类数量将会提高弓箭的伤害", "你拥有蜘蛛种类数量会提高所有弓箭的伤害", 5, diamonds,
         cakes},
        {1,
         "蜘蛛丝",
         "当蜘蛛丝用尽又没有及时补充，游戏失败",
         "每个等级将使蜘蛛丝的携带上限+1",
         7,
         {0, 0, 0, 1, 2, 5, 10, 20, 0, 0},
         {0, 0, 0, 175, 350, 875, 1750, 0, 0, 0}},
        {2, "多重射击", "蜘蛛运用技巧，喷出三道箭，效果明显", "每个等级将使多重射击的携带上限+1", 5, diamonds, cakes},
        {3, "穿云箭", "蜘蛛竭尽全力，喷出的箭可穿透苍蝇，威力甚强", "每个等级将使穿云箭的携带上限+1", 5, diamonds,
         cakes},
        {4, "贯日箭", "沾了唾液的箭，更广范围，威力可观", "每个等级将使贯日箭的携带上限+1", 5, diamonds, cakes},
        {5, "", "", "", 5, diamonds, cakes},
    };
    for (const ShopCase& expected : cases) {
        SCOPED_TRACE("key " + std::to_string(expected.key));
        CJQ::st_Corpse_Shop_Items item;
        ASSERT_TRUE(data->readShopItems(item, expected.key));
        // Wrapping the buffer in a std::string compares the text up to its terminator and not the
        // addresses.
        EXPECT_EQ(std::string(item.szName.data()), expected.name);
        EXPECT_EQ(std::string(item.szDescribe.data()), expected.describe);
        EXPECT_EQ(std::string(item.szLevelInfo.data()), expected.levelInfo);
        EXPECT_EQ(item.nMaxLevel, expected.maxLevel);
        EXPECT_EQ(item.anDiamond, expected.diamonds);
        EXPECT_EQ(item.anCake, expected.cakes);
        EXPECT_EQ(item.anExtraA, (std::array<int, 10>{}));
        EXPECT_EQ(item.anExtraB, (std::array<int, 10>{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));
    }
}

// A failed lookup has to return false and write nothing. Keys end at 5, so 6 is the first unknown
// one.
TEST_F(CorpseDataTest, AnUnknownShopKeyLeavesTheCallersRecord) {
    const CJQ::st_Corpse_Shop_Items defaults;
    CJQ::st_Corpse_Shop_Items item;
    EXPECT_FALSE(data->readShopItems(item, 6));
    EXPECT_EQ(item, defaults);
    // A default record cannot show whether the lookup left it alone or set it back to defaults, so
    // the second try starts from a record with marks in it.
    item.nMaxLevel = 9;
    item.anCake[2] = 77;
    const CJQ::st_Corpse_Shop_Items marked = item;
    EXPECT_FALSE(data->readShopItems(item, 1000));
    EXPECT_EQ(item, marked);
}

TEST_F(CorpseDataTest, BuildingAgainOrAfterAResetKeepsOneSetOfRows) {
    // SetUp() has already built the tables once; a build that appended would now give 156 rows and
    // 26 kinds.
    data->initDB();
    EXPECT_EQ(data->getAppearRows().size(), 78u);
    EXPECT_EQ(data->getCorpseKinds().size(), 13u);

    engine::testing::resetAll();
    EXPECT_EQ(CCorpseData::m_pThis, nullptr) << "a reset empties the tables";
    // The fixture's pointer dates from before the reset, so from here on the singleton is fetched
    // afresh.
    CCorpseData::Instance()->initDB();
    EXPECT_EQ(CCorpseData::Instance()->getAppearRows().size(), 78u);
    CJQ::st_Corpse_Shop_Items item;
    // Finding key 5, the highest one, shows that the shop items came back as well as the rows.
    EXPECT_TRUE(CCorpseData::Instance()->readShopItems(item, 5));
}

}  // namespace
