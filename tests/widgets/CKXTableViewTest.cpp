// The keyed table view: updating by difference, settling on cells after a
// fling, and the touches of the buttons in its rows.

#include "WidgetTestKit.h"

#include "engine/Log.h"
#include "engine/Weak.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "widgets/CKXTableView.h"

#include <cmath>
#include <ostream>

namespace {

using engine::Point;
using engine::Rect;
using engine::Size;
using widget_test::makePad;
using widget_test::WidgetTest;
namespace input = engine::testing;

// A list of 200 x 300 at (100, 100) with rows 100 high: ten keys make 1000
// units of content, so the offset runs from -700 (top) to 0 (bottom).
class TableViewTest : public WidgetTest {
protected:
    CKXTableView* makeList(const std::vector<int>& keys, Size view = Size(200, 300)) {
        CKXTableView* list = CKXTableView::create(view, Size(200, 100), keys, engine::ScrollViewDirection::Vertical, 1);
        list->setPosition(100, 100);
        m_pScreen->addChild(list);
        return list;
    }

    static float cellY(CKXTableView* list, int key) { return list->getCellContent(key)->getPositionY(); }

    static std::vector<int> range(int first, int last) {
        std::vector<int> keys;
        for (int k = first; k <= last; ++k) {
            keys.push_back(k);
        }
        return keys;
    }
};

TEST_F(TableViewTest, StartsAtTheTopWithTheFirstKeyHighest) {
    CKXTableView* list = makeList(range(1, 10));
    EXPECT_EQ(list->getContainer()->getContentSize(), Size(200, 1000));
    EXPECT_EQ(list->getContentOffset(), Point(0, -700));
    EXPECT_FLOAT_EQ(cellY(list, 1), 900.0f);
    EXPECT_FLOAT_EQ(cellY(list, 10), 0.0f);
    EXPECT_EQ(list->getCellContent(11), nullptr);
    EXPECT_EQ(list->getCellContent(1)->getContentSize(), Size(200, 100));
}

TEST_F(TableViewTest, UpdateCreatesMovesAndRemovesOnlyWhatDiffers) {
    CKXTableView* list = makeList({1, 2, 3, 4});
    engine::Node* row3 = engine::Node::create();
    list->getCellContent(3)->addChild(row3);
    engine::Weak<engine::Node> cell2(list->getCellContent(2));
    list->setContentOffset(Point(0, -50));
    std::vector<int> added{99};

    list->updateContentWithResponse({1, 2, 3, 4}, added);
    EXPECT_TRUE(added.empty());
    EXPECT_EQ(list->getContentOffset(), Point(0, -50));

    // Same count, new order: cells move, the scroll position stays.
    list->updateContentWithResponse({4, 3, 2, 1}, added);
    EXPECT_TRUE(added.empty());
    EXPECT_FLOAT_EQ(cellY(list, 4), 300.0f);
    EXPECT_FLOAT_EQ(cellY(list, 1), 0.0f);
    EXPECT_EQ(list->getCellContent(2), cell2.get());
    EXPECT_EQ(list->getContentOffset(), Point(0, -50));

    // One key more: old cells rise one row, the new one is at the bottom, back to the top.
    list->updateContentWithResponse({4, 3, 2, 1, 5}, added);
    EXPECT_EQ(added, std::vector<int>{5});
    EXPECT_FLOAT_EQ(cellY(list, 4), 400.0f);
    EXPECT_FLOAT_EQ(cellY(list, 5), 0.0f);
    EXPECT_EQ(list->getContentOffset(), Point(0, -200));

    // A dropped key's cell goes at once with its content; the others keep theirs.
    list->updateContentWithResponse({4, 3, 1, 6}, added);
    EXPECT_EQ(added, std::vector<int>{6});
    input::step();
    EXPECT_EQ(cell2.get(), nullptr);
    EXPECT_EQ(row3->getParent(), list->getCellContent(3));
    EXPECT_EQ(list->getContainer()->getChildrenCount(), 4u);

    list->updateContent({});
    EXPECT_EQ(list->getContainer()->getChildrenCount(), 0u);
    EXPECT_EQ(list->getContainer()->getContentSize(), Size(200, 0));
}

TEST_F(TableViewTest, RepeatedKeyKeepsOneCellAndIsLogged) {
    engine::clearCapturedLines();
    CKXTableView* list = makeList({1, 2, 1, 3});
    EXPECT_EQ(list->getKeys(), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(list->getContainer()->getChildrenCount(), 3u);
    EXPECT_TRUE(engine::hasLoggedLine("CKXTableView: repeated key 1 dropped"));
}

TEST_F(TableViewTest, EmptyListHasNoContentFromTheStart) {
    CKXTableView* list = makeList({});
    EXPECT_EQ(list->getContainer()->getContentSize(), Size(200, 0));
    EXPECT_FLOAT_EQ(list->getScrollPercent(), 0.0f);
}

// Leaves the view with a last drag step up (dy > 0) or down, through a slow drag
// that settles at once, then puts the container where a fling would have ended.
void restAfterDrag(CKXTableView* list, float dy, float restY) {
    const Point from(200, 250);
    input::drag(from, from + Point(0, dy * 24), 24);
    input::advance(1.0);
    list->setContentOffset(Point(0, restY));
}

struct SettleCase {
    const char* name;
    float lastStep;
    float restY;
    float settledY;
    double seconds;
};

// Shows a case by its name in test lists and failure messages.
void PrintTo(const SettleCase& c, std::ostream* out) {
    *out << c.name;
}

class TableViewSettleTest : public TableViewTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(TableViewSettleTest, SettlesWhereTheLastStepPoints) {
    const SettleCase& c = GetParam();
    CKXTableView* list = makeList(range(1, 10));
    restAfterDrag(list, c.lastStep, c.restY);

    list->relocateContainer(true);
    if (c.seconds > 0.0) {
        input::advance(c.seconds - 0.02);
        EXPECT_NE(list->getContentOffset().y, c.settledY) << "arrived early";
    }
    input::advance(0.04);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, c.settledY);
    EXPECT_FALSE(list->isAnimating());
}

INSTANTIATE_TEST_SUITE_P(TableView, TableViewSettleTest,
                         ::testing::Values(SettleCase{"lastStepUp", 0.5f, -250.0f, -200.0f, 0.375},
                                           SettleCase{"lastStepDown", -0.5f, -250.0f, -300.0f, 0.375},
                                           SettleCase{"onABoundaryStays", -0.5f, -200.0f, -200.0f, 0.0},
                                           SettleCase{"beyondTheTopIsPulledBack", 0.5f, -760.0f, -700.0f, 0.15},
                                           SettleCase{"beyondTheBottomIsPulledBack", 0.5f, 40.0f, 0.0f, 0.15}),
                         [](const ::testing::TestParamInfo<SettleCase>& tested) {
                             return std::string(tested.param.name);
                         });

TEST_F(TableViewTest, SnapNearAnEndOfAnUnevenListStaysInside) {
    // A 350-high view over 1000 units: the top is at -650, between two boundaries.
    CKXTableView* list = makeList(range(1, 10), Size(200, 350));
    restAfterDrag(list, -0.5f, -640.0f);
    list->relocateContainer(true);
    input::advance(1.0);
    EXPECT_FLOAT_EQ(list->getContentOffset().y, -650.0f);
}

TEST_F(TableViewTest, FlingComesToRestOnACellBoundary) {
    CKXTableView* list = makeList(range(1, 10));
    input::drag(Point(200, 150), Point(200, 330), 6);
    input::advance(3.0);
    const float y = list->getContentOffset().y;
    EXPECT_GT(y, -520.0f);
    EXPECT_LE(y, 0.0f);
    EXPECT_FLOAT_EQ(std::fmod(y, 100.0f), 0.0f) << y;
}

// Rows with a button each: a tap clicks it, a drag that starts on it scrolls
// the list and takes the touch away from the button.
class TableViewRowsTest : public TableViewTest {
protected:
    void SetUp() override {
        TableViewTest::SetUp();
        m_pList = makeList(range(1, 10));
        for (int key = 1; key <= 10; ++key) {
            CKXLayer* row = makePad(m_pList->getCellContent(key), Rect(0, 0, 200, 100));
            m_pScreen->listen(row, "row" + std::to_string(key));
        }
    }
    CKXTableView* m_pList = nullptr;
};

TEST_F(TableViewRowsTest, TapClicksTheRowUnderTheFinger) {
    input::tap(Point(200, 350));
    EXPECT_EQ(m_pScreen->takeEvents(), "row1:1 row1:8 row1:7 row1:5");
    input::tap(Point(200, 150));
    EXPECT_EQ(m_pScreen->takeEvents(), "row3:1 row3:8 row3:7 row3:5");
}

TEST_F(TableViewRowsTest, DragStartingOnARowScrollsAndCancelsTheRow) {
    input::press(Point(200, 150));
    input::move(Point(200, 155));
    input::move(Point(200, 175));
    input::release(Point(200, 175));
    EXPECT_EQ(m_pScreen->takeEvents(), "row3:1 row3:3 row3:2 row3:6");
    EXPECT_GT(m_pList->getContentOffset().y, -700.0f);
}

TEST_F(TableViewRowsTest, RowScrolledOutOfTheViewTakesNoTouch) {
    // Row 4 lies just below the view, at y 0..100 of the screen.
    CKXLayer* below = makePad(m_pScreen, Rect(100, 50, 200, 50));
    m_pScreen->reorderChild(m_pList, 1);
    m_pScreen->listen(below, "below");
    input::tap(Point(200, 75));
    EXPECT_EQ(m_pScreen->takeEvents(), "below:1 below:8 below:7 below:5");
}

}  // namespace
