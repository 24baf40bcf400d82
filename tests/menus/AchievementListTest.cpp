// The achievement list on the stage map: its order, the first opening under the
// loading shield, the lazy panels, the panels of newly met rows, closing and
// showing again, the scroll mark, the rows' progress, collecting a reward, and a
// full list that needs no missing resource.

#include "SkillSelectFixture.h"
#include "StageMapFixture.h"

#include "engine/ResourceMisses.h"
#include "engine/Touch.h"
#include "menus/CAchievementCeil.h"
#include "menus/CAchievementMain.h"
#include "menus/CAchievementMg.h"
#include "menus/CSkillLvUpUI.h"
#include "widgets/CKXShield.h"
#include "widgets/CKXTableView.h"

#include <numeric>

namespace stage_map_test {
namespace {

// Serves one negative check: the cake test counts its plays to show that an achievement met
// through a reward stays silent.
const std::string kAwardSound = "Music/Achievement.mp3";
const std::string kPaidTip = "领取奖励成功";
constexpr double kFrame = 1.0 / 60.0;
// One frame for the first panels, the slide in and the landing.
constexpr double kOpenSeconds = kFrame + 0.2 + 0.3 + 0.05;
// A scroll fraction of about 0.392, forty rows out of the 102. Filling of the later panels starts
// at exactly this value, and the test also tries 0.01 less.
constexpr float kContinueAt = 40.0f / 102.0f;

// Holds the shared steps for driving the list through real taps on the map. Rows are addressed by
// achievement id, while the list shows them in a display order that depends on state: 0 is open, 1
// is met and waiting for collection, 2 is collected. A row's panel may not exist yet, so a test
// has to open, scroll or wait until it does before it touches that row.
class AchievementListTest : public StageMapFixture {
protected:
    // Enters the map with the profile's values and opens the list for the first time.
    CAchievementMain* openList(const std::function<void(CPlayer&)>& profile = nullptr) {
        m_pMap = enterMap(profile);
        // A failed map entry comes back as a null list, so the caller's ASSERT_NE stops the test
        // before anything is dereferenced.
        if (m_pMap == nullptr) {
            return nullptr;
        }
        pressButton();
        // Simulated time has to pass here. Straight after the tap the list exists but has no
        // panels and still stands above the screen.
        engine::testing::advance(kOpenSeconds);
        return m_pMap->getAchievementList();
    }
    void pressButton() const { tapNode(findByFrame(m_pMap, "Achievement_Button.png")); }

    // The row panel of the id, or null while its cell is empty.
    static CAchievementCeil* panelOf(const CAchievementMain* list, unsigned id) {
        // The table's cells are keyed by achievement id, not by position, so the lookup still
        // holds after the rows are sorted again. An existing cell without a panel yields an empty
        // vector, hence null.
        const auto rows =
            frame_test::childrenOf<CAchievementCeil>(list->getTableView()->getCellContent(static_cast<int>(id)));
        return rows.empty() ? nullptr : rows.front();
    }
    // The ids of the display order that have a panel.
    static std::vector<int> withPanels(const CAchievementMain* list) {
        // The walk follows the display order, so the result is sorted by position and not by id.
        // Tests rely on this when they compare it with an expected sequence.
        std::vector<int> ids;
        for (const int id : list->getDisplayOrder()) {
            if (list->hasPanel(static_cast<unsigned>(id))) {
                ids.push_back(id);
            }
        }
        return ids;
    }
    // Moves the list so that the row's receive button stands at the height in the world.
    static void scrollReceiveTo(CAchievementMain* list, unsigned id, float y) {
        // The panel is dereferenced unchecked, here and in tapReceive, so the row must already
        // have one.
        const engine::Node* button = panelOf(list, id)->getReceiveButton();
        const float now = engine::testing::worldCentre(button).y;
        CKXTableView* table = list->getTableView();
        // The offset shifts by the distance still missing: a button at 210 that should stand at
        // 150 moves the content by -60. The horizontal offset stays as it is.
        table->setContentOffset(table->getContentOffset() + engine::Point(0.0f, y - now));
    }
    static void tapReceive(const CAchievementMain* list, unsigned id) {
        tapNode(panelOf(list, id)->getReceiveButton());
    }

    static engine::Color3B schemeColour(unsigned scheme) {
        // A throwaway label is given the scheme and its colour read back, so expectations name a
        // scheme number and hold no colour values of their own.
        CKXLabelTTF* probe = CKXLabelTTF::create("", "ArialRoundedMTBold", 20.0f);
        SetKXLabelTTFColor(probe, scheme);
        return probe->getFrontLabel()->getColor();
    }

    CStageSelectMain* m_pMap = nullptr;
};

// The profile is written with ids out of order, 10 before 3 and 50 before 1, so the expected
// result can come only from sorting by id within each group.
TEST_F(AchievementListTest, RowsComeWaitingThenCollectedThenOpenThenCollectedSharedThenTheBlankShareRows) {
    CAchievementMain* list = openList([](CPlayer& p) {
        p.setAchieveState(10, 1, false);
        p.setAchieveState(3, 1, false);
        p.setAchieveState(50, 2, false);
        p.setAchieveState(1, 2, false);
        p.setAchieveState(2, 2, false);
        p.setShareAchievemet(2, true, false);
        // Row 64 is waiting, yet it is expected among the last rows: for ids 63 to 67 the place at
        // the end outweighs the state.
        p.setAchieveState(64, 1, false);
    });
    ASSERT_NE(list, nullptr);
    std::vector<int> expected = {3, 10, 1, 50};
    // Starts at 4 because 1, 2 and 3 belong to other groups. The loop adds 92 open ids, which with
    // the 4 before and the 6 after makes 102.
    for (int id = 4; id <= 102; ++id) {
        if (id != 10 && id != 50 && (id < 63 || id > 67)) {
            expected.push_back(id);
        }
    }
    for (const int id : {2, 63, 64, 65, 66, 67}) {
        expected.push_back(id);
    }
    EXPECT_EQ(list->getDisplayOrder(), expected);
    EXPECT_EQ(list->getTableView()->getKeys(), expected);

    list->getTableView()->setScrollPercent(1.0f);
    // The first opening made 45 panels, so 57 remain. At one per tenth of a second they need 5.7
    // seconds.
    engine::testing::advance(6.0);
    ASSERT_EQ(list->getCreatedCount(), 102u);
    // The share rows do get panels and count towards the 102, but these stay hidden. Row 2 shares
    // their end of the list and is still shown.
    for (unsigned id = 63; id <= 67; ++id) {
        EXPECT_FALSE(panelOf(list, id)->isVisible()) << "share row " << id;
    }
    EXPECT_TRUE(panelOf(list, 2)->isVisible());
}

// Opens the list by hand instead of through openList, because the state between the tap and the
// first frame is part of what is checked.
TEST_F(AchievementListTest, FirstOpeningWaitsUnderTheLoadingShieldThenSlidesInAndClosingSlidesBackUp) {
    m_pMap = enterMap();
    ASSERT_NE(m_pMap, nullptr);
    const std::size_t mark = audioMark();
    pressButton();
    EXPECT_EQ(plays(kClick, mark), 1);
    EXPECT_TRUE(m_pMap->getShield()->isVisible());
    CAchievementMain* list = m_pMap->getAchievementList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), m_pMap);
    EXPECT_EQ(list->getZOrder(), 16383);
    EXPECT_EQ(list->getPosition(), engine::Point(0.0f, 600.0f));
    // The list itself is still 600 units up at this moment, so its loading shield must sit at an
    // offset that cancels this to cover the screen.
    EXPECT_EQ(engine::testing::worldCentre(list->getLoadingShield()), engine::Point(480.0f, 320.0f));
    EXPECT_TRUE(reallyVisible(list->getLoadingShield()));
    EXPECT_EQ(list->getCreatedCount(), 0u);

    engine::testing::step(kFrame);
    // The first 45 panels are made within one frame, and the loading shield goes in that same
    // frame. With nothing met, display order equals id order, hence 1 to 45.
    EXPECT_EQ(list->getCreatedCount(), 45u);
    EXPECT_FALSE(list->getLoadingShield()->isVisible());
    std::vector<int> first(45);
    std::iota(first.begin(), first.end(), 1);
    EXPECT_EQ(withPanels(list), first);
    engine::testing::advance(0.21);
    EXPECT_EQ(list->getPosition(), engine::Point(0.0f, 0.0f));
    // The table lands after the list has arrived, so its final position is checked only after a
    // further 0.3 seconds.
    engine::testing::advance(0.3);
    EXPECT_EQ(list->getTableView()->getPosition(), engine::Point(184.0f, 105.0f));

    tapNode(list->getCloseButton());
    // Closing is not immediate: the list must stay visible while it slides up, and is hidden only
    // at the end, when the map's shield goes too.
    EXPECT_TRUE(list->isVisible());
    engine::testing::advance(0.25);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(list->getPosition(), engine::Point(0.0f, 600.0f));
    EXPECT_FALSE(m_pMap->getShield()->isVisible());

    pressButton();
    EXPECT_EQ(m_pMap->getAchievementList(), list) << "built once";
    EXPECT_TRUE(list->isVisible());
    EXPECT_TRUE(m_pMap->getShield()->isVisible());
    // A second showing skips the loading frame, so a quarter of a second covers the slide alone.
    engine::testing::advance(0.25);
    EXPECT_EQ(list->getPosition(), engine::Point(0.0f, 0.0f));
}

TEST_F(AchievementListTest, LaterRowsFillOnePerTenthOfASecondOnceScrolledFarEnoughAlsoAroundOutOfOrderPanels) {
    CAchievementMain* list = openList();
    ASSERT_NE(list, nullptr);
    // Two score achievements beyond the first rows are met and get their panels at once.
    player()->setGameScore(2000, false);
    // Judging records newly met ids in the manager; the panels appear only with the
    // addCreateAchievements call that follows. The score of 2000 meets both 48 and 49, so the
    // count goes from 45 to 47.
    CAchievementMg::Instance()->achieveJudgeSkillLvUp();
    m_pMap->addCreateAchievements();
    EXPECT_TRUE(list->hasPanel(48));
    EXPECT_TRUE(list->hasPanel(49));
    EXPECT_EQ(list->getCreatedCount(), 47u);

    list->getTableView()->setScrollPercent(kContinueAt - 0.01f);
    // One second would be room for ten ticks, so an unchanged count shows that filling has not
    // started.
    engine::testing::advance(1.0);
    EXPECT_EQ(list->getCreatedCount(), 47u) << "not yet far enough";

    list->getTableView()->setScrollPercent(kContinueAt);
    std::vector<int> had = withPanels(list);
    std::vector<int> filled;
    // Appends the ids that gained a panel since the last call, then renews the snapshot. Because
    // withPanels sorts by display position, two panels arriving between calls would hide their
    // true order, which is why each tick is collected separately.
    const auto collectNew = [&]() {
        for (const int id : withPanels(list)) {
            if (std::find(had.begin(), had.end(), id) == had.end()) {
                filled.push_back(id);
            }
        }
        had = withPanels(list);
    };
    // Stepping until the first new panel lines the test up with the fill timer. From then on each
    // advance of 0.1 seconds must contain exactly one tick.
    ASSERT_TRUE(stepUntil([list] { return list->getCreatedCount() > 47; }));
    collectNew();
    EXPECT_LE(filled.size(), 1u);
    while (list->getCreatedCount() < 102) {
        const unsigned before = list->getCreatedCount();
        engine::testing::advance(0.1);
        ASSERT_EQ(list->getCreatedCount(), before + 1) << "one panel a tick";
        collectNew();
    }
    std::vector<int> expected;
    // The filler has to step over 48 and 49, which already have panels: 46, 47, 50 and so on, with
    // the share rows last. That is 55 ids, and 47 + 55 = 102.
    for (int id = 46; id <= 102; ++id) {
        if (id != 48 && id != 49 && (id < 63 || id > 67)) {
            expected.push_back(id);
        }
    }
    for (int id = 63; id <= 67; ++id) {
        expected.push_back(id);
    }
    EXPECT_EQ(filled, expected) << "in display order";
    // Extra time after the last row shows that the timer adds nothing beyond 102.
    engine::testing::advance(1.0);
    EXPECT_EQ(list->getCreatedCount(), 102u);
}

TEST_F(AchievementListTest, NewlyMetIdsGetTheirPanelsPastOneThatHasItsOwn) {
    CAchievementMain* list = openList();
    ASSERT_NE(list, nullptr);
    // The maximum skill level meets 10, which got its panel among the first rows, and the score
    // meets 48, which has none. Since 10 comes first in the list of new ids, stopping at it would
    // leave 48 without a panel.
    player()->setSkillLvUp(1, CPlayer::kMaxSkillLevel, false);
    player()->setGameScore(100, false);
    CAchievementMg::Instance()->achieveJudgeSkillLvUp();
    ASSERT_EQ(CAchievementMg::Instance()->getNewAchieves(), (std::vector<unsigned>{10, 48}));
    ASSERT_TRUE(list->hasPanel(10));
    ASSERT_FALSE(list->hasPanel(48));
    m_pMap->addCreateAchievements();
    EXPECT_TRUE(list->hasPanel(48));
    EXPECT_EQ(list->getCreatedCount(), 46u);
    // The same new ids are offered again, and the count must stay at 46.
    m_pMap->addCreateAchievements();
    EXPECT_EQ(list->getCreatedCount(), 46u) << "one panel per row";
}

TEST_F(AchievementListTest, ShowingAgainResortsTheRowsAndFillsEveryOneOfTheFirstRows) {
    CAchievementMain* list = openList();
    ASSERT_NE(list, nullptr);
    tapNode(list->getCloseButton());
    engine::testing::advance(0.25);
    ASSERT_FALSE(list->isVisible());
    // Met while the list is hidden, with no panel made for it.
    player()->setAchieveState(60, 1, false);
    player()->setAchieveState(20, 1, false);
    engine::testing::advance(1.0);
    EXPECT_FALSE(list->hasPanel(60));

    pressButton();
    const std::vector<int>& order = list->getDisplayOrder();
    ASSERT_GE(order.size(), 3u);
    // Both ids are waiting and sort by id, so 20 leads although it was set after 60.
    EXPECT_EQ(order[0], 20);
    EXPECT_EQ(order[1], 60);
    EXPECT_EQ(list->getTableView()->getKeys(), order);
    // The first 45 positions are now 20, 60, 1 to 19 and 21 to 44. Row 60 had no panel, so showing
    // the list again must make it at once, without scrolling.
    for (std::size_t position = 0; position < 45; ++position) {
        EXPECT_TRUE(list->hasPanel(static_cast<unsigned>(order[position]))) << "position " << position;
    }
    ASSERT_NE(panelOf(list, 60), nullptr);
    ASSERT_NE(panelOf(list, 20), nullptr);
    EXPECT_TRUE(panelOf(list, 60)->getReceiveButton()->isVisible());
    // World positions are compared because a correct order vector alone would not prove that the
    // cells moved. Neighbouring rows stand 126 units apart.
    const engine::Point top = engine::testing::worldCentre(panelOf(list, 20));
    const engine::Point second = engine::testing::worldCentre(panelOf(list, 60));
    EXPECT_FLOAT_EQ(top.y - second.y, 126.0f) << "the cells moved with their panels";
}

TEST_F(AchievementListTest, TheScrollMarkIsPinnedToItsEndsAndTheListFollowsItButNotTheOtherWayRound) {
    CAchievementMain* list = openList();
    ASSERT_NE(list, nullptr);
    CKXButton* mark = list->getScrollMark();
    CKXTableView* table = list->getTableView();
    EXPECT_FLOAT_EQ(mark->getPosition().y, 425.0f);

    struct Case {
        float drag;  // design units up the screen
        float markY;
        float percent;
    };
    // A step of the finger moves the mark as far along the bar.
    const Case cases[] = {{100.0f, 425.0f, 0.0f},
                          {-100.0f, 325.0f, 1.0f - 315.0f / 415.0f},
                          {-2000.0f, 10.0f, 1.0f},
                          {2000.0f, 425.0f, 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.drag);
        const engine::Point from = engine::testing::worldCentre(mark);
        engine::testing::drag(from, from + engine::Point(0.0f, c.drag), 4);
        EXPECT_FLOAT_EQ(mark->getPosition().y, c.markY);
        EXPECT_NEAR(table->getScrollPercent(), c.percent, 1e-4);
    }
    // Here the table is moved directly, to half of its range, and the mark is read back: 10 + 415
    // * 0.5 = 217.5.
    table->setContentOffset(engine::Point(0.0f, table->minContainerOffset().y / 2.0f));
    EXPECT_NEAR(mark->getPosition().y, 10.0f + 415.0f * (1.0f - table->getScrollPercent()), 1e-3);
    EXPECT_NEAR(mark->getPosition().y, 217.5f, 1.0f);
}

// An open row shows its running count against the target in scheme 3. A met row shows the target
// on both sides in scheme 4, whatever the count is: row 6 reads 1000/1000 while only 37 flies are
// killed.
TEST_F(AchievementListTest, ProgressShowsTheCountOfOpenRowsAndTheTargetOfMetOnesAndNothingWithoutATarget) {
    CAchievementMain* list = openList([](CPlayer& p) {
        p.setKillFlyCount(37, false);
        p.setAchieveState(6, 2, false);
        p.setAchieveState(7, 1, false);
        p.setFinishedStars(1, 3, false);
        p.setFinishedStars(2, 1, false);
        p.setFinishedStars(3, 3, false);
        p.setFinishedStars(5, 3, false);
    });
    ASSERT_NE(list, nullptr);
    struct Case {
        unsigned id;
        bool shown;
        std::string text;
        unsigned scheme;
    };
    const Case cases[] = {
        {5, true, "进度：37/100", 3},
        {6, true, "进度：1000/1000", 4},
        {7, true, "进度：10000/10000", 4},
        {2, true, "进度：2/10", 3},
        {9, false, "", 0},
        {42, false, "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        ASSERT_NE(panelOf(list, c.id), nullptr);
        const CKXLabelTTF* progress = panelOf(list, c.id)->getProgressLabel();
        EXPECT_EQ(progress->isVisible(), c.shown);
        if (c.shown) {
            EXPECT_EQ(text(progress), c.text);
            EXPECT_EQ(progress->getFrontLabel()->getColor(), schemeColour(c.scheme));
        }
    }
    // Row 69 lies beyond the first 45, at display position 64, so the list is scrolled past the
    // fill threshold and given time for the 19 ticks it needs.
    list->getTableView()->setScrollPercent(0.5f);
    engine::testing::advance(3.0);
    ASSERT_TRUE(list->hasPanel(69));
    EXPECT_FALSE(panelOf(list, 69)->getProgressLabel()->isVisible()) << "mini-game rows count nothing";

    // The count changes quietly first; the state change then sends the message that redraws the
    // row. The label reads 100/100 and not 150/100, because a met row shows its target.
    player()->setKillFlyCount(150, false);
    player()->setAchieveState(5, 1, true);
    EXPECT_EQ(text(panelOf(list, 5)->getProgressLabel()), "进度：100/100") << "redrawn by the profile's message";
    EXPECT_TRUE(panelOf(list, 5)->getReceiveButton()->isVisible());
}

TEST_F(AchievementListTest, CollectingADiamondPaysOnceAddsTheScoreAndRunsNoJudge) {
    CAchievementMain* list = openList([](CPlayer& p) {
        p.setAchieveState(10, 1, false);
        p.setAchieveState(11, 1, false);
        p.setDiamond(5, false);
        p.setGameScore(200, false);
        // Row 29 is met from a lifetime total of 1000, as the cake test shows. Its state staying 0
        // after the collection is therefore proof that no cake judge ran.
        p.setCakeTotal(5000, false);  // a cake judge would meet 29 now
    });
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(text(m_pMap->getBadgeLabel()), "2");
    // Sounds and host events are counted from here on, so those of opening the list do not enter
    // the checks.
    const std::size_t mark = audioMark();
    const std::size_t events = engine::testing::hostEvents().size();
    tapReceive(list, 10);

    EXPECT_EQ(player()->getDiamond(), 6u);
    EXPECT_EQ(player()->getGameScore(), 1200u);
    EXPECT_EQ(player()->getAchieveState(10), 2u);
    EXPECT_EQ(player()->getAchieveState(29), 0u) << "no judge for diamonds";
    // The exact count is asserted first, so that back() is known to be the event of this
    // collection.
    ASSERT_EQ(engine::testing::hostEvents().size(), events + 1);
    EXPECT_EQ(engine::testing::hostEvents().back(),
              std::make_pair(std::string("Achieves_10"), std::string("第10个成就")));
    EXPECT_EQ(plays(kOpenedSound, mark), 1);
    EXPECT_EQ(screenTips(), std::vector<std::string>{kPaidTip});
    EXPECT_EQ(text(m_pMap->getBadgeLabel()), "1");
    EXPECT_EQ(text(m_pMap->getScoreLabel()), "1200");
    const CAchievementCeil* row = panelOf(list, 10);
    EXPECT_FALSE(row->getReceiveButton()->isVisible());
    EXPECT_TRUE(row->getStateMark()->isVisible());
    EXPECT_EQ(row->getStateMark()->getPosition(), engine::Point(170.0f, 63.0f));
    EXPECT_EQ(text(row->getProgressLabel()), "进度：1/1");

    // The receive button is hidden by now, but the tap still lands where it stands. Diamonds,
    // score and host events must all stay unchanged.
    tapReceive(list, 10);
    EXPECT_EQ(player()->getDiamond(), 6u) << "a second collection pays nothing";
    EXPECT_EQ(player()->getGameScore(), 1200u);
    EXPECT_EQ(engine::testing::hostEvents().size(), events + 1);
}

TEST_F(AchievementListTest, ACakeRewardThatLiftsTheLifetimeTotalToOneThousandMeetsItsAchievementWithoutAPopup) {
    CAchievementMain* list = openList([](CPlayer& p) {
        p.setAchieveState(1, 1, false);
        p.setCake(7, false);
        // The reward of row 1 is 10 cakes and 5 score, so the total goes from 990 to exactly 1000
        // and tests the boundary itself. The cakes in hand grow alongside it, from 7 to 17.
        p.setCakeTotal(990, false);
    });
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(panelOf(list, 29)->getReceiveButton()->isVisible());
    const std::size_t mark = audioMark();
    tapReceive(list, 1);

    EXPECT_EQ(player()->getCake(), 17u);
    EXPECT_EQ(player()->getCakeTotal(), 1000u);
    EXPECT_EQ(player()->getGameScore(), 5u);
    EXPECT_EQ(player()->getAchieveState(1), 2u);
    EXPECT_EQ(player()->getAchieveState(29), 1u);
    EXPECT_TRUE(panelOf(list, 29)->getReceiveButton()->isVisible());
    // The badge reads 1 before and after: row 1 leaves the waiting ones as 29 joins them.
    EXPECT_EQ(text(m_pMap->getBadgeLabel()), "1") << "29 waits now";
    // Leaves time for a delayed popup to play its sound before the count is taken.
    engine::testing::advance(1.0);
    EXPECT_EQ(plays(kAwardSound, mark), 0);
}

TEST_F(AchievementListTest, AReceiveButtonAtOrBelowTheLowerEdgeOfTheBandDoesNothing) {
    struct Case {
        float y;
        unsigned state;
    };
    // The edge at 150 is exclusive: a button at 150 or 140 leaves the row waiting, while 151
    // already collects it.
    const Case cases[] = {{150.0f, 1}, {140.0f, 1}, {151.0f, 2}, {300.0f, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.y);
        // Each case enters the map and opens the list afresh. Rows 1 to 4 all wait, so they take
        // the top four places and row 4 already has a panel to scroll.
        CAchievementMain* list = openList([](CPlayer& p) {
            for (unsigned id = 1; id <= 4; ++id) {
                p.setAchieveState(id, 1, false);
            }
        });
        ASSERT_NE(list, nullptr);
        scrollReceiveTo(list, 4, c.y);
        tapReceive(list, 4);
        EXPECT_EQ(player()->getAchieveState(4), c.state);
        player()->setAchieveState(4, 1, false);
    }
}

TEST_F(AchievementListTest, AFullListInEveryStateNeedsNoMissingResource) {
    // The record of misses outlives a single load, so it is emptied before the list is built.
    engine::clearResourceMisses();
    CAchievementMain* list = openList([](CPlayer& p) {
        p.setAchieveState(10, 1, false);
        p.setAchieveState(1, 2, false);
        p.setAchieveState(29, 1, false);
    });
    ASSERT_NE(list, nullptr);
    list->getTableView()->setScrollPercent(1.0f);
    engine::testing::advance(6.0);
    EXPECT_EQ(list->getCreatedCount(), 102u);
    // The streamed text is evaluated only when the expectation fails, that is when the record is
    // not empty, so front() has an element to return.
    EXPECT_TRUE(engine::resourceMisses().empty())
        << engine::resourceMisses().front().kind << " " << engine::resourceMisses().front().name;
}

}  // namespace
}  // namespace stage_map_test

namespace skill_select_test {
namespace {

using AchievementListOnLoadoutTest = SkillSelectFixture;

// Runs the same list from the loadout screen. Unlike the map tests, it calls neither the judge nor
// addCreateAchievements: the level-up tap has to lead to both, even while the list is hidden.
TEST_F(AchievementListOnLoadoutTest, TheButtonBuildsTheListOnceAndALevelUpGivesItsNewlyMetRowsTheirPanels) {
    CSkillSelectMain* screen = enterLoadout([](CPlayer& p) {
        seasoned(p, 3);
        bar(p, 3, {1});
        p.setSkillLvUp(1, 5, false);
        p.setGold(32000, false);
        p.setGameScore(1600, false);
    });
    ASSERT_NE(screen, nullptr);
    CKXButton* button = nullptr;
    for (CKXButton* child : frame_test::childrenOf<CKXButton>(screen)) {
        // A button's sprite may have no frame, so the pointer is checked before its name is read.
        // Without a match the button stays null and the assertion below stops the test.
        const engine::SpriteFrame* frame = child->getSprite()->displayFrame();
        button = frame != nullptr && frame->getName() == "Achievement_Button.png" ? child : button;
    }
    ASSERT_NE(button, nullptr);
    engine::testing::tap(engine::testing::worldCentre(button));
    CAchievementMain* list = screen->getAchievementList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getParent(), screen);
    EXPECT_EQ(list->getZOrder(), 16383);
    EXPECT_TRUE(screen->getShield()->isVisible());
    engine::testing::advance(0.6);
    EXPECT_EQ(list->getCreatedCount(), 45u);
    engine::testing::tap(engine::testing::worldCentre(list->getCloseButton()));
    engine::testing::advance(0.25);
    EXPECT_FALSE(list->isVisible());
    EXPECT_FALSE(screen->getShield()->isVisible());

    engine::testing::tap(rowLvUp(1));
    ASSERT_TRUE(screen->getLevelUpPopup()->isVisible());
    // The popup springs in first, and its button is tapped at a fixed point, so the tap waits
    // until the movement is over.
    engine::testing::advance(kSpringSeconds);
    engine::testing::tap(kPopupButton);
    ASSERT_EQ(player()->getSkillLvUp(1), 6u);
    // Row 10 is newly met but already has a panel from the first 45, so only 48 and 49 add to the
    // count, giving 47.
    EXPECT_EQ(CAchievementMg::Instance()->getNewAchieves(), (std::vector<unsigned>{10, 48, 49}));
    EXPECT_TRUE(list->hasPanel(48));
    EXPECT_TRUE(list->hasPanel(49));
    EXPECT_EQ(list->getCreatedCount(), 47u);

    engine::testing::tap(engine::testing::worldCentre(button));
    EXPECT_EQ(screen->getAchievementList(), list) << "built once";
    EXPECT_TRUE(list->isVisible());
    // Of the waiting ids 10, 48 and 49 the lowest leads, which shows that the rows were sorted
    // again on this showing.
    EXPECT_EQ(list->getDisplayOrder().front(), 10);
}

}  // namespace
}  // namespace skill_select_test
