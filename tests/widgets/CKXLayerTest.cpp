// The widget touch model, driven by touches through the engine's dispatcher.

#include "WidgetTestKit.h"

#include "engine/Create.h"
#include "engine/Node.h"
#include "engine/testing/Input.h"

#include <ostream>

namespace {

using engine::Point;
using engine::Rect;
using widget_test::CRecordingScreen;
using widget_test::makePad;
using widget_test::WidgetTest;
namespace input = engine::testing;

// One finger step of a scripted touch.
struct FingerStep {
    // Only 'p', 'm' and 'r' have a case of their own in the test; 'c' goes through the default
    // branch.
    char kind;  // 'p' press, 'm' move, 'r' release, 'c' cancel
    Point at;
};

// The expected record is a row of "name:event" items joined by spaces, in the order they were
// sent. One step may give several items, and "" means that the widget heard nothing.
struct SequenceCase {
    const char* name;
    std::vector<FingerStep> steps;
    const char* events;
};

// Shows a case by its name in test lists and failure messages.
void PrintTo(const SequenceCase& c, std::ostream* out) {
    *out << c.name;
}

// The pad under test spans 100 to 200 on both axes, so kIn is its centre, kIn2 is another point
// inside and kOut is well outside.
const Point kIn(150, 150);
const Point kIn2(170, 160);
const Point kOut(400, 400);

class TouchSequenceTest : public WidgetTest, public ::testing::WithParamInterface<SequenceCase> {};

TEST_P(TouchSequenceTest, SendsTheEventsInOrder) {
    CKXLayer* pad = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(pad, "pad");
    for (const FingerStep& step : GetParam().steps) {
        switch (step.kind) {
        case 'p': input::press(step.at); break;
        case 'm': input::move(step.at); break;
        case 'r': input::release(step.at); break;
        default: input::cancel(step.at); break;
        }
    }
    EXPECT_EQ(m_pScreen->takeEvents(), GetParam().events);
}

// 1 comes with the press, and the touch ends with 5 on a release or 6 on a cancel. A move inside
// sends 3 first if no earlier move had put the finger inside, so the first move after the press
// sends it too. A move out sends 4 only after a 3, which is why leavesOnFirstMove has none. The
// move's own 2 follows in either case. A release inside gives 7, with 8 before it when the finger
// did not move: "tap" has the 8, "movesInside" does not.
INSTANTIATE_TEST_SUITE_P(
    Widget, TouchSequenceTest,
    ::testing::Values(SequenceCase{"tap", {{'p', kIn}, {'r', kIn}}, "pad:1 pad:8 pad:7 pad:5"},
                      SequenceCase{"movesInside",
                                   {{'p', kIn}, {'m', kIn2}, {'m', kIn}, {'r', kIn}},
                                   "pad:1 pad:3 pad:2 pad:2 pad:7 pad:5"},
                      SequenceCase{"leavesOnFirstMove", {{'p', kIn}, {'m', kOut}, {'r', kOut}}, "pad:1 pad:2 pad:5"},
                      SequenceCase{"inOutBackOut",
                                   {{'p', kIn}, {'m', kIn2}, {'m', kOut}, {'m', kIn}, {'m', kOut}, {'r', kOut}},
                                   "pad:1 pad:3 pad:2 pad:4 pad:2 pad:3 pad:2 pad:4 pad:2 pad:5"},
                      SequenceCase{"cancelled", {{'p', kIn}, {'m', kIn2}, {'c', kIn2}}, "pad:1 pad:3 pad:2 pad:6"},
                      SequenceCase{"missesTheWidget", {{'p', kOut}, {'r', kOut}}, ""}),
    [](const ::testing::TestParamInfo<SequenceCase>& tested) { return std::string(tested.param.name); });

// A delegate whose down filter answers as told and counts the questions.
class CFilteringScreen : public CRecordingScreen {
public:
    static CFilteringScreen* create() { return engine::create(new CFilteringScreen()); }
    // Returning false refuses the press: the widget sends no event for that touch and the one
    // below is offered it. The count goes up first, so refused presses are counted too.
    bool allowDown(CKXLayer* /*sender*/) {
        ++asked;
        return answer;
    }
    bool answer = false;
    int asked = 0;
};

using KXLayerTest = WidgetTest;

TEST_F(KXLayerTest, RefusedTouchGoesOnToTheWidgetBelow) {
    CKXLayer* below = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(below, "below");
    auto* filtering = CFilteringScreen::create();
    m_pScreen->addChild(filtering);
    CKXLayer* above = makePad(filtering, Rect(100, 100, 100, 100));
    filtering->listen(above, "above");
    above->registerKXDownEvent(kxdown_selector(CFilteringScreen::allowDown));

    input::tap(kIn);
    // The filter is asked at the press alone; the release goes straight to the widget that took
    // the touch.
    EXPECT_EQ(filtering->asked, 1);
    EXPECT_EQ(filtering->takeEvents(), "");
    EXPECT_EQ(m_pScreen->takeEvents(), "below:1 below:8 below:7 below:5");

    filtering->answer = true;
    input::tap(kIn);
    EXPECT_EQ(filtering->takeEvents(), "above:1 above:8 above:7 above:5");
    EXPECT_EQ(m_pScreen->takeEvents(), "");
}

TEST_F(KXLayerTest, WidgetUnderAHiddenParentRefusesTheTouch) {
    CKXLayer* below = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(below, "below");
    // The pad in this group keeps its own visible flag, so the refusal has to come from a look at
    // its parents and not at the widget alone.
    engine::Node* hiddenGroup = engine::Node::create();
    m_pScreen->addChild(hiddenGroup);
    CKXLayer* above = makePad(hiddenGroup, Rect(100, 100, 100, 100));
    m_pScreen->listen(above, "above");

    hiddenGroup->setVisible(false);
    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "below:1 below:8 below:7 below:5");

    hiddenGroup->setVisible(true);
    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "above:1 above:8 above:7 above:5");
}

TEST_F(KXLayerTest, ClearingTheDelegateForgetsEveryCallback) {
    auto* filtering = CFilteringScreen::create();
    m_pScreen->addChild(filtering);
    CKXLayer* pad = makePad(filtering, Rect(100, 100, 100, 100));
    filtering->listen(pad, "pad");
    pad->registerKXDownEvent(kxdown_selector(CFilteringScreen::allowDown));

    // Dropping the delegate clears the event callbacks and the down filter together. Setting the
    // same one again brings nothing back, so code that swaps delegates has to register everything
    // anew.
    pad->setDelegate(nullptr);
    pad->setDelegate(filtering);
    input::tap(kIn);
    EXPECT_EQ(filtering->asked, 0);
    EXPECT_EQ(filtering->takeEvents(), "");
}

TEST_F(KXLayerTest, WidgetWithoutDelegateStillSwallowsItsTouches) {
    CKXLayer* below = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(below, "below");
    // This pad covers the whole screen and is added last, so it is offered the tap first. The
    // silence of "below" shows that claiming a touch does not depend on having a callback.
    makePad(m_pScreen, Rect(0, 0, 960, 640));

    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "");
}

TEST_F(KXLayerTest, DisabledWidgetLetsTouchesThroughUntilEnabledAgain) {
    CKXLayer* below = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(below, "below");
    CKXLayer* above = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(above, "above");

    above->setStateEnabled(false);
    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "below:1 below:8 below:7 below:5");

    above->setStateEnabled(true);
    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "above:1 above:8 above:7 above:5");
}

// A popup as the screens build it: a hidden update layer whose first child is a
// full-screen shield, its own button after it, added over the screen's button.
class CPopupScreen : public CRecordingScreen {
public:
    static CPopupScreen* create() {
        auto* popup = new CPopupScreen();
        popup->init();
        popup->autorelease();
        popup->setVisible(false);
        makePad(popup, Rect(0, 0, 960, 640));
        popup->okButton = makePad(popup, Rect(400, 300, 100, 50));
        popup->listen(popup->okButton, "ok");
        // listen() has already tied event 7 to the recorder, and this call puts onOk in its place.
        // That is why the popup's record reads ok:1 ok:8 ok:5, without a 7.
        popup->okButton->registerEvent(7, kxlayer_selector(CPopupScreen::onOk));
        return popup;
    }
    // The usual OK button: closes the popup from inside its own click.
    void onOk(CKXLayer* /*sender*/) { setShow(false); }
    CKXLayer* okButton = nullptr;
};

TEST_F(KXLayerTest, OpenPopupTakesItsButtonAndEatsEverythingElse) {
    CKXLayer* screenButton = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(screenButton, "screen");
    CPopupScreen* popup = CPopupScreen::create();
    m_pScreen->addChild(popup);

    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "screen:1 screen:8 screen:7 screen:5");

    popup->setShow(true);
    // The shield lies over the screen's button and has no delegate, so the swallowed tap leaves
    // both records empty.
    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "");
    EXPECT_EQ(popup->takeEvents(), "");

    // This is the centre of the OK button, which spans 400 to 500 by 300 to 350. onOk hides the
    // popup during event 7, yet 5 still arrives: a touch that has begun is finished even if its
    // widget is hidden on the way.
    input::tap(Point(450, 325));
    EXPECT_FALSE(popup->isVisible());
    EXPECT_EQ(popup->takeEvents(), "ok:1 ok:8 ok:5");

    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "screen:1 screen:8 screen:7 screen:5");
}

// A screen whose button removes itself when clicked, as a dismissed row does.
class CRemovingScreen : public CRecordingScreen {
public:
    static CRemovingScreen* create() { return engine::create(new CRemovingScreen()); }
    // Runs while event 7 is being sent, with 5 still to come, so the widget has to outlive its
    // removal from the parent until the touch is done.
    void onClick(CKXLayer* sender) { sender->removeFromParent(); }
};

TEST_F(KXLayerTest, ButtonRemovedByItsOwnClickFinishesItsTouch) {
    auto* screen = CRemovingScreen::create();
    m_pScreen->addChild(screen);
    CKXLayer* pad = makePad(screen, Rect(100, 100, 100, 100));
    screen->listen(pad, "pad");
    pad->registerEvent(7, kxlayer_selector(CRemovingScreen::onClick));

    input::tap(kIn);
    engine::testing::step();
    EXPECT_EQ(screen->getChildrenCount(), 0u);
    EXPECT_EQ(screen->takeEvents(), "pad:1 pad:8 pad:5");
}

// The refresh hook of an update layer follows "visible and in the scene".
using KXUpdateLayerTest = WidgetTest;

TEST_F(KXUpdateLayerTest, RefreshesOnlyWhileShownAndInTheScene) {
    CRecordingScreen* popup = CRecordingScreen::create();
    popup->setVisible(false);
    m_pScreen->addChild(popup);
    EXPECT_TRUE(popup->updates.empty());

    popup->setShow(true);
    // Showing a shown layer adds no entry. Hiding it gives the first false, and leaving the scene
    // gives a second one although the layer is hidden by then, so a refresh hook must cope with
    // false twice in a row.
    popup->setShow(true);
    popup->setShow(false);
    popup->removeFromParent();
    EXPECT_EQ(popup->updates, (std::vector<bool>{true, false, false}));
}

TEST_F(KXUpdateLayerTest, ShownBeforeEnteringRefreshesOnce) {
    CRecordingScreen* popup = CRecordingScreen::create();
    // The extra reference keeps the popup alive while it has no parent, between removeFromParent()
    // and the second addChild(); the release() at the end gives it back.
    popup->retain();
    popup->setVisible(false);
    popup->setShow(true);
    m_pScreen->addChild(popup);
    EXPECT_EQ(popup->updates, std::vector<bool>{true});

    popup->removeFromParent();
    m_pScreen->addChild(popup);
    EXPECT_EQ(popup->updates, (std::vector<bool>{true, false, true}));
    popup->release();
}

TEST_F(KXUpdateLayerTest, EnabledLayerSwallowsTouchesOnlyWhileShown) {
    CKXLayer* below = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(below, "below");
    CRecordingScreen* popup = CRecordingScreen::create();
    // Here the layer itself takes the touch, with no pad inside it. Being enabled is not enough:
    // it must also be shown.
    popup->setStateEnabled(true);
    popup->setVisible(false);
    m_pScreen->addChild(popup);

    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "below:1 below:8 below:7 below:5");

    popup->setShow(true);
    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "");

    popup->setShow(false);
    input::tap(kIn);
    EXPECT_EQ(m_pScreen->takeEvents(), "below:1 below:8 below:7 below:5");
}

}  // namespace
