/*
 * Checks how a scroll view turns touches, offset changes and elapsed frames into movement of its
 * content. The fixture builds a vertical view over taller content with a widget inside, and small
 * recording subclasses log touches, relocate steps and scroll notifications. A typical test
 * presses, moves and releases at world positions, steps the clock and then compares the offset
 * with the logs. A drag takes the touch away from the widget, its release starts a deceleration,
 * and the relocate step then brings the content back inside its bounds.
 */
#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/Create.h"
#include "engine/Layer.h"
#include "engine/ScrollView.h"
#include "engine/ScrollViewDelegate.h"
#include "engine/TransitionScene.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"

namespace {

using namespace engine;
namespace et = engine::testing;

// A touch-enabled layer that claims every touch and notes what it receives.
class RecordingLayer : public Layer {
public:
    static RecordingLayer* create() {
        auto* layer = new RecordingLayer();
        layer->init();
        layer->setTouchEnabled(true);
        // The caller does not own the result: a layer that should outlive the autorelease pool has
        // to be added to a parent or retained.
        layer->autorelease();
        return layer;
    }
    bool onTouchBegan(Touch*) override {
        // Claiming the touch is what makes the later moved, ended and cancelled calls arrive here.
        events.push_back("began");
        return true;
    }
    void onTouchMoved(Touch*) override { events.push_back("moved"); }
    void onTouchEnded(Touch*) override { events.push_back("ended"); }
    void onTouchCancelled(Touch*) override { events.push_back("cancelled"); }

    std::vector<std::string> events;
};

// A scroll view that counts its relocate steps.
class CountingScrollView : public ScrollView {
public:
    static CountingScrollView* create(const Size& viewSize, Node* container) {
        return engine::createWith(new CountingScrollView(), &CountingScrollView::initWithViewSize, viewSize, container);
    }
    void relocateContainer(bool animated) override {
        // Counts the call and then runs the real step, so the tests see the normal settling as
        // well as how often it was asked for.
        ++relocations;
        ScrollView::relocateContainer(animated);
    }

    int relocations = 0;
};

// Notes the delegate's calls and the game's scroll events, in order.
class ScrollListener : public Ref, public ScrollViewDelegate {
public:
    void scrollViewDidScroll(ScrollView*) override { calls.push_back("did"); }
    // Not part of the delegate interface: it is reached through the selector that a test
    // registers, which lets the log tell the two notifications apart.
    void onScroll(ScrollView*) { calls.push_back("event"); }

    std::vector<std::string> calls;
};

// A 400 x 300 vertical view at (100, 100) over 400 x 1000 of content, at its top.
class ScrollViewTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        m_content = RecordingLayer::create();
        m_content->setContentSize(Size(400, 1000));
        m_view = CountingScrollView::create(Size(400, 300), m_content);
        m_view->setDirection(ScrollViewDirection::Vertical);
        m_view->setPosition(100, 100);
        scene()->addChild(m_view);
        // A widget inside the content, asked after the view.
        m_widget = RecordingLayer::create();
        m_content->addChild(m_widget);
        // RecordingLayer::create turns touches on, so the content would otherwise claim them as
        // well. With it off, the widget is the one recording layer that takes part.
        m_content->setTouchEnabled(false);
    }

    float offsetY() const { return m_view->getContentOffset().y; }

    // Plain pointers without ownership: the scene graph keeps these nodes alive, so a test that
    // detaches one must retain it first.
    RecordingLayer* m_content = nullptr;
    CountingScrollView* m_view = nullptr;
    RecordingLayer* m_widget = nullptr;
};

TEST_F(ScrollViewTest, StartsAtTheTopWithItsBounds) {
    // The lower bound is view height minus content height, 300 - 1000 = -700, and shows the top of
    // the content. Offset 0 shows its bottom.
    EXPECT_EQ(m_view->minContainerOffset(), Point(0, -700));
    EXPECT_EQ(m_view->maxContainerOffset(), Point(0, 0));
    EXPECT_EQ(m_view->getContentOffset(), Point(0, -700));
    EXPECT_EQ(m_view->touchClipWorldRect(), Rect(100, 100, 400, 300));
    m_content->setScale(2.0f);
    // Bounds use the scaled size, 800 x 2000 here: 400 - 800 = -400 and 300 - 2000 = -1700.
    EXPECT_EQ(m_view->minContainerOffset(), Point(-400, -1700));
}

TEST_F(ScrollViewTest, DragAndReleaseSettleInsideTheBoundsThroughTheRelocateStep) {
    struct Case {
        const char* what;
        Point from;
        Point to;
        int moves;
        float rest;
    };
    // The first drag pulls to -850 and springs back. The second ends at -460 moving 30 px per
    // step, enough to run past 0. The third ends at -660 with 2 px steps and coasts 40 * (1 -
    // 0.95^14) = 20.4931 further, staying inside the bounds.
    const Case cases[] = {
        {"pulled past the bottom", {300, 300}, {300, 150}, 5, -700},
        {"flung past the top", {300, 150}, {300, 390}, 8, 0},
        {"nudged inside", {300, 200}, {300, 240}, 20, -660 + 20.4931f},
    };
    for (const Case& c : cases) {
        // Each case starts again from the top with a fresh count, since the view is shared by the
        // loop.
        m_view->setContentOffset(Point(0, -700));
        m_view->relocations = 0;
        et::drag(c.from, c.to, c.moves, 1);
        EXPECT_TRUE(m_view->isDecelerating()) << c.what;
        et::advance(3.0);
        // The relocate step runs once per release, even when the content already rests inside its
        // bounds.
        EXPECT_EQ(m_view->relocations, 1) << c.what;
        EXPECT_FALSE(m_view->isDecelerating() || m_view->isAnimating()) << c.what;
        EXPECT_NEAR(offsetY(), c.rest, 1e-2) << c.what;
        EXPECT_GE(offsetY(), -700) << c.what;
        EXPECT_LE(offsetY(), 0) << c.what;
    }
}

TEST_F(ScrollViewTest, DecelerationKeepsNinetyFivePercentPerStepDownToOnePixel) {
    et::drag(Point(300, 200), Point(300, 240), 20, 1);  // the last step is 2 px
    ASSERT_NEAR(offsetY(), -660, 1e-3);
    float expected = -660;
    float v = 2;
    // A step moves by the current speed and then slows it. After 13 steps the speed is 2 * 0.95^13
    // = 1.027, still above one pixel, so the view keeps going.
    for (int k = 0; k < 13; ++k) {
        et::step();
        expected += v;
        v *= 0.95f;
        ASSERT_TRUE(m_view->isDecelerating()) << "step " << k;
        EXPECT_NEAR(offsetY(), expected, 1e-3) << "step " << k;
    }
    // The fourteenth step takes the speed to 0.975, below one pixel, which ends the deceleration
    // and triggers the relocate step.
    et::step();
    EXPECT_FALSE(m_view->isDecelerating());
    EXPECT_EQ(m_view->relocations, 1);
    // The slowing speed is kept apart from the recorded drag step, which still reads 2.
    EXPECT_EQ(m_view->getLastDragStep(), Point(0, 2));
}

TEST_F(ScrollViewTest, TenPixelsOfDragCancelTheOtherClaimers) {
    et::press(Point(300, 250));
    ASSERT_EQ(m_widget->events, std::vector<std::string>{"began"});
    et::move(Point(350, 250));  // across the scroll direction: no drag
    et::move(Point(300, 259));
    EXPECT_FALSE(m_view->isDragging());
    EXPECT_EQ(offsetY(), -700);
    // Ten pixels along the scroll direction start the drag, where nine did not. The distance
    // covered so far is applied in full, so the content jumps from -700 to -690.
    et::move(Point(300, 260));
    EXPECT_TRUE(m_view->isDragging());
    EXPECT_NEAR(offsetY(), -690, 1e-3);
    et::move(Point(300, 270));
    et::release(Point(300, 270));
    // The move that starts the drag reaches the widget as a cancel, not as a third move, and the
    // release no longer reaches it.
    EXPECT_EQ(m_widget->events, (std::vector<std::string>{"began", "moved", "moved", "cancelled"}));
    EXPECT_NEAR(offsetY(), -680, 1e-3);
}

TEST_F(ScrollViewTest, AReleaseWithoutADragDoesNothing) {
    et::press(Point(300, 250));
    et::move(Point(300, 255));
    et::release(Point(300, 255));
    et::steps(5);
    EXPECT_FALSE(m_view->isDecelerating());
    EXPECT_EQ(m_view->relocations, 0);
    EXPECT_EQ(offsetY(), -700);
    // Five pixels stay under the threshold, so the widget keeps its touch and sees a normal end. A
    // tap with a slightly shaky finger still works.
    EXPECT_EQ(m_widget->events, (std::vector<std::string>{"began", "moved", "ended"}));
}

TEST_F(ScrollViewTest, WidgetsInsideAClippingViewRefuseTouchesOutsideIt) {
    et::tap(Point(50, 50));
    EXPECT_TRUE(m_widget->events.empty());
    et::tap(Point(120, 120));
    EXPECT_EQ(m_widget->events, (std::vector<std::string>{"began", "ended"}));

    m_widget->events.clear();
    // The widget itself accepts (50, 50); the refusal above came from the clip rectangle, which
    // starts at (100, 100).
    m_view->setClippingToBounds(false);
    et::tap(Point(50, 50));
    EXPECT_EQ(m_widget->events, (std::vector<std::string>{"began", "ended"}));
}

TEST_F(ScrollViewTest, AHiddenViewTakesNoTouch) {
    Node* holder = Node::create();
    scene()->addChild(holder);
    // Removal drops the scene's reference, so this one keeps the view alive until the holder has
    // taken it.
    m_view->retain();
    m_view->removeFromParentAndCleanup(false);
    holder->addChild(m_view);
    m_view->release();
    // Just the ancestor is hidden and the view's own flag stays set, so the view has to look up
    // the tree before it takes a touch.
    holder->setVisible(false);
    et::press(Point(300, 250));
    et::move(Point(300, 300));
    EXPECT_FALSE(m_view->isDragging());
    EXPECT_EQ(offsetY(), -700);
}

TEST_F(ScrollViewTest, OffsetChangesNotifyTheDelegateThenTheGame) {
    ScrollListener listener;
    // Registration needs a scroll delegate as its target, so it has to follow setScrollDelegate.
    // This early call leaves no trace: the offset change below logs "did" alone.
    m_view->registerScrollEvent(scrollview_selector(ScrollListener::onScroll));  // no target yet: ignored
    m_view->setDelegate(&listener);
    m_view->setScrollDelegate(&listener);
    m_view->setContentOffset(Point(0, -100));
    EXPECT_TRUE(m_view->getContentOffset() == Point(0, -100));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"did"});

    m_view->registerScrollEvent(scrollview_selector(ScrollListener::onScroll));
    listener.calls.clear();
    m_view->setContentOffset(Point(0, -400), true);
    // An animated change notifies nobody until the first frame runs.
    EXPECT_TRUE(listener.calls.empty());
    et::steps(9);  // 0.15 s
    EXPECT_FALSE(m_view->isAnimating());
    EXPECT_EQ(m_view->getContentOffset(), Point(0, -400));
    // That is ten offset updates with two notifications each.
    EXPECT_EQ(listener.calls.size(), 20u);  // nine frames and the end, each delegate then event
    EXPECT_EQ(listener.calls[0], "did");
    EXPECT_EQ(listener.calls[1], "event");

    listener.calls.clear();
    // Clearing the game's target stops the events but leaves the delegate connected, as the two
    // are separate links.
    m_view->setScrollDelegate(nullptr);
    m_view->setContentOffset(Point(0, -300));
    EXPECT_EQ(listener.calls, std::vector<std::string>{"did"});
    // The listener lives on the stack and the view outlives this function, so the link is cut
    // before the listener goes away.
    m_view->setDelegate(nullptr);
}

TEST_F(ScrollViewTest, ANewDragStopsAnAnimatedScroll) {
    m_view->setContentOffsetInDuration(Point(0, 0), 1.0f);
    // Six frames are 0.1 s of the one-second scroll, so the animation is well under way when the
    // touch arrives.
    et::steps(6);
    ASSERT_TRUE(m_view->isAnimating());
    const float before = offsetY();
    et::press(Point(300, 250));
    et::move(Point(300, 270));
    EXPECT_FALSE(m_view->isAnimating());
    EXPECT_NEAR(offsetY(), before + 20, 1e-3);
    // More frames without a touch move show that the old animation is stopped for good and does
    // not pull the content on.
    et::steps(3);
    EXPECT_NEAR(offsetY(), before + 20, 1e-3);
}

TEST_F(ScrollViewTest, ScrollPercentRunsFromTheTopToTheBottom) {
    EXPECT_FLOAT_EQ(m_view->getScrollPercent(), 0);
    m_view->setContentOffset(Point(0, 0));
    EXPECT_FLOAT_EQ(m_view->getScrollPercent(), 1);
    m_view->setScrollPercent(0.5f);
    // Half of the 700 range: -700 + 0.5 * 700 = -350.
    EXPECT_FLOAT_EQ(offsetY(), -350);
    EXPECT_FLOAT_EQ(m_view->getScrollPercent(), 0.5f);
    // A percentage above 1 is ignored, not clamped, so the offset stays where it was.
    m_view->setScrollPercent(1.5f);
    EXPECT_FLOAT_EQ(offsetY(), -350);
    // Reading does clamp: an offset dragged 200 past the end still reports 1.
    m_view->setContentOffset(Point(0, 200));
    EXPECT_FLOAT_EQ(m_view->getScrollPercent(), 1);

    // Content shorter than the view has no range to scroll, and the percentage is then defined as
    // 0.
    m_content->setContentSize(Size(400, 200));  // shorter than the view
    EXPECT_FLOAT_EQ(m_view->getScrollPercent(), 0);

    m_view->setDirection(ScrollViewDirection::Horizontal);
    m_content->setContentSize(Size(1200, 300));
    EXPECT_EQ(m_view->getContentOffset(), Point(0, 0));
    m_view->setScrollPercent(0.25f);
    // Horizontally the start is offset 0 and the end is 400 - 1200 = -800, so a quarter of the way
    // is -200. The sign runs opposite to the vertical case.
    EXPECT_FLOAT_EQ(m_view->getContentOffset().x, -200);
    EXPECT_FLOAT_EQ(m_view->getScrollPercent(), 0.25f);
}

TEST_F(ScrollViewTest, TheDefaultRelocateClampsAlongTheDirectionOver015Seconds) {
    ScrollView* view = ScrollView::create(Size(200, 100));
    view->getContainer()->setContentSize(Size(600, 100));
    view->setDirection(ScrollViewDirection::Horizontal);
    scene()->addChild(view);
    // Both axes are out of bounds: x may go down to 200 - 600 = -400 and y has no range at all.
    // The relocate step corrects x alone, as the direction is horizontal, and leaves y at 40.
    view->setContentOffset(Point(-500, 40));
    view->relocateContainer(true);
    // Eight frames are about 0.133 s, so the animation is still running; the ninth completes the
    // 0.15 s.
    et::steps(8);
    EXPECT_TRUE(view->isAnimating());
    et::step();
    EXPECT_EQ(view->getContentOffset(), Point(-400, 40));
    view->relocateContainer(false);
    EXPECT_EQ(view->getContentOffset(), Point(-400, 40));
}

TEST_F(ScrollViewTest, ATransitionCancelsTheDragAndTheLeavingViewSettlesWhileItRuns) {
    et::press(Point(300, 300));
    et::move(Point(300, 250));
    et::move(Point(300, 200));
    ASSERT_TRUE(m_view->isDragging());
    // The drag may pull past the bound while the finger is down: 100 px below the top offset of
    // -700 gives -800.
    ASSERT_NEAR(offsetY(), -800, 1e-3);
    Director::getInstance()->replaceScene(TransitionScene::create(TransitionKind::SlideInLeft, 0.5f, Scene::create()));
    et::step();
    ASSERT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_FALSE(m_view->isDragging());
    EXPECT_EQ(m_widget->events, (std::vector<std::string>{"began", "cancelled"}));  // by the drag
    // Ending the drag through the transition runs the relocate step just as a release would, so
    // the content is not left out of bounds.
    EXPECT_EQ(m_view->relocations, 1);

    // The outgoing scene still runs its updates: the view springs back, and
    // touches meanwhile neither drag it nor reach the widget.
    et::drag(Point(300, 200), Point(300, 100), 5);
    et::steps(9);
    // The transition lasts 30 frames, so the view has settled while its scene is still leaving.
    EXPECT_TRUE(Director::getInstance()->isInTransition());
    EXPECT_FALSE(m_view->isAnimating());
    EXPECT_EQ(offsetY(), -700);
    // No new entries since "began" and "cancelled": the drag made during the transition was not
    // delivered.
    EXPECT_EQ(m_widget->events.size(), 2u);
}

}  // namespace
