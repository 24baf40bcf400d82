/*
 * Checks the small tables of CStaticDB: guide lines, shop packs, loading tips, mini-game openings
 * and upgrade pictures. Each test reads through the db member that DatabaseTest::SetUp has already
 * built, so no test depends on another. The bool readers are held to one contract: a known id
 * fills the caller's record and returns true, an unknown id returns false and leaves it as it was.
 * The tip getter has no such flag and answers an unknown number with an empty string.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "DatabaseFixture.h"

namespace {

using MiscTables = DatabaseTest;

TEST_F(MiscTables, GuidesHoldTheirLinesAndRefuseOtherIds) {
    const std::size_t counts[] = {3, 3, 3, 3, 2, 2, 2, 2, 3, 2};
    for (unsigned guide = 1; guide <= 10; ++guide) {
        // The stale entry shows that a read replaces the vector's content: guide 1 must end with 3
        // lines, and appending would give 4.
        std::vector<std::string> lines = {"old"};
        ASSERT_TRUE(db.readGuideDB(lines, guide));
        EXPECT_EQ(lines.size(), counts[guide - 1]) << "guide " << guide;
    }
    std::vector<std::string> lines;
    ASSERT_TRUE(db.readGuideDB(lines, 2));
    const std::vector<std::string> second = {
        "很好，现在我们可以多一种方式折磨苍蝇了！",
        "请先把绝对零度拖拽至我们的技能栏位。",
        "点击开始继续轰炸苍蝇的盛宴吧！",
    };
    EXPECT_EQ(lines, second);
    ASSERT_TRUE(db.readGuideDB(lines, 4));
    EXPECT_EQ(lines[0], "看，来客人了！给他们铺上“红毯”吧！");
    const std::vector<std::string> kept = lines;
    EXPECT_FALSE(db.readGuideDB(lines, 0));
    EXPECT_FALSE(db.readGuideDB(lines, 11));
    EXPECT_EQ(lines, kept);
}

TEST_F(MiscTables, ShopSellsNinePacksInTableOrder) {
    const std::vector<st_Shop_DB> shop = db.getShopDB();
    const st_Shop_DB expected[] = {
        {3, 4, 4, 2},      {3, 4, 11, 5},  {3, 4, 24, 10},  {1, 4, 12000, 2}, {1, 4, 31500, 5},
        {1, 4, 66000, 10}, {2, 4, 500, 2}, {2, 4, 1300, 5}, {2, 4, 2750, 10},
    };
    // A fatal check, because the loop below indexes expected by the shop's size.
    ASSERT_EQ(shop.size(), std::size(expected));
    for (std::size_t i = 0; i < shop.size(); ++i) {
        EXPECT_EQ(shop[i], expected[i]) << "pack " << i + 1;
    }
}

TEST_F(MiscTables, LoadingTipsAreNumberedFromZeroAndNameOneChatGroup) {
    EXPECT_EQ(db.getLoadingRandDialog(0), "燃烧放在苍蝇出现的位置，可以空出手做别的哦！");
    EXPECT_EQ(db.getLoadingRandDialog(41), "如果蛋糕被苍蝇吃掉了,那你就只能饿肚子了。");
    EXPECT_EQ(db.getLoadingRandDialog(42), "");
    EXPECT_EQ(db.getLoadingRandDialog(1000), "");
    for (unsigned n = 0; n < 42; ++n) {
        EXPECT_FALSE(db.getLoadingRandDialog(n).empty()) << n;
    }
    const std::string meet = db.getLoadingRandDialog(14);
    const std::string advise = db.getLoadingRandDialog(15);
    const std::string head = "Q群：";
    const std::string meetTail = " 和制作团队面对面吧！";
    const std::string adviseTail = " 提出你宝贵的意见吧！";
    ASSERT_EQ(meet.rfind(head, 0), 0u);
    ASSERT_EQ(advise.rfind(head, 0), 0u);
    // Makes sure something stands between head and tail; without it the unsigned length worked out
    // for group could wrap.
    ASSERT_GT(meet.size(), head.size() + meetTail.size());
    EXPECT_EQ(meet.substr(meet.size() - meetTail.size()), meetTail);
    EXPECT_EQ(advise.substr(advise.size() - adviseTail.size()), adviseTail);
    const std::string group = meet.substr(head.size(), meet.size() - head.size() - meetTail.size());
    // Rebuilding tip 15 from the text cut out of tip 14 checks that both name the same group
    // without spelling it out here.
    EXPECT_EQ(advise, head + group + adviseTail);
}

TEST_F(MiscTables, MiniGamesOpenAfterTheirStages) {
    const unsigned stages[] = {14, 26, 36, 46};
    const unsigned prices[] = {2, 2, 2, 5};
    for (unsigned game = 1; game <= 4; ++game) {
        st_Small_Game_Open open;
        ASSERT_TRUE(db.readSmallGameOpenInfo(open, game));
        EXPECT_FALSE(open.secondSet);
        EXPECT_EQ(open.stage, stages[game - 1]);
        EXPECT_EQ(open.price, prices[game - 1]);
    }
    st_Small_Game_Open open;
    // A marker value: the two refused ids must leave it at 99.
    open.stage = 99;
    EXPECT_FALSE(db.readSmallGameOpenInfo(open, 0));
    EXPECT_FALSE(db.readSmallGameOpenInfo(open, 5));
    EXPECT_EQ(open.stage, 99u);
}

TEST_F(MiscTables, UpgradePicturesMatchTheTellingRows) {
    struct Row {
        unsigned level;
        st_Intensify_Pic pic;
    };
    const Row rows[] = {
        {0, {1, 0, 0}},  {4, {5, 0, 0}},  {5, {0, 1, 0}},  {9, {4, 1, 0}},  {10, {0, 2, 0}}, {19, {0, 5, 0}},
        {20, {0, 0, 1}}, {34, {0, 4, 1}}, {35, {0, 0, 2}}, {54, {0, 0, 5}}, {55, {1, 0, 5}},
    };
    for (const Row& row : rows) {
        st_Intensify_Pic pic;
        ASSERT_TRUE(db.readIntensifyPic(pic, row.level));
        EXPECT_EQ(pic, row.pic) << "level " << row.level;
    }
    // Level 55 is left out because its row above holds 1 + 5 = 6 pictures, one over the limit
    // checked here.
    for (unsigned level = 0; level < 55; ++level) {
        st_Intensify_Pic pic;
        ASSERT_TRUE(db.readIntensifyPic(pic, level));
        EXPECT_LE(pic.stars + pic.moons + pic.suns, 5u) << "level " << level;
    }
    st_Intensify_Pic pic{7, 7, 7};
    EXPECT_FALSE(db.readIntensifyPic(pic, 56));
    EXPECT_FALSE(db.readIntensifyPic(pic, 0xFFFFFFFFu));
    EXPECT_EQ(pic, (st_Intensify_Pic{7, 7, 7}));
}

}  // namespace
