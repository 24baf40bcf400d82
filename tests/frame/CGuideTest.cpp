// The tutorial overlay: its touch window over a screen, its pointer animations
// on the engine's clock, and its hold on the battle.

#include "../widgets/WidgetTestKit.h"

#include "engine/Create.h"
#include "engine/LayerColor.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "frame/CGameManager.h"
#include "frame/CActionStopTarget.h"
#include "frame/CGuide.h"
#include "widgets/CKXLabelTTF.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace {

using engine::Color3B;
using engine::Point;
using engine::Rect;
using widget_test::addTestFrame;
using widget_test::CRecordingScreen;
using widget_test::makePad;
using widget_test::WidgetTest;
namespace input = engine::testing;

// The frames are 100 x 100 so that a scale reads as a window size: a highlight over a 960 x 640
// window has scales 9.6 and 6.4.
void addGuideFrames() {
    for (const char* name : {"SelectScope.png", "Finger_1.png", "Finger_2.png", "indicator.png", "arrow.png"}) {
        addTestFrame(name, 100, 100);
    }
}

// The owner of an overlay: a screen under it and the handler of its window.
class CGuideOwner : public CRecordingScreen {
public:
    static CGuideOwner* create() { return engine::create(new CGuideOwner()); }
    // Stands in for a screen's handler: true keeps the touch from the screen below, false lets it
    // travel on. The count shows whether the overlay asked at all.
    bool onGuideTouch(CGuide* /*guide*/) {
        ++asked;
        return take;
    }
    bool take = true;
    int asked = 0;
};

class GuideTest : public WidgetTest {
protected:
    // The pad covers the whole 960 x 640 screen and records the touches that get past the overlay,
    // which is added later and so lies above it. The overlay starts hidden; a test sets its window
    // and texts first and then calls setShow.
    void SetUp() override {
        WidgetTest::SetUp();
        addGuideFrames();
        m_pOwner = CGuideOwner::create();
        m_pScreen->addChild(m_pOwner);
        m_pOwner->listen(makePad(m_pOwner, Rect(0, 0, 960, 640)), "screen");
        m_pGuide = CGuide::create(1, Point(0, 0), Point(0, 0));
        ASSERT_NE(m_pGuide, nullptr);
        m_pGuide->setVisible(false);
        m_pOwner->addChild(m_pGuide);
    }

    std::string frameOfFinger() const { return m_pGuide->getFinger()->displayFrame()->getName(); }

    CGuideOwner* m_pOwner = nullptr;
    CGuide* m_pGuide = nullptr;
};

TEST(GuideResourcesTest, BuildsAndAnimatesFromTheShippedSheetWithoutMisses) {
    // Stands apart from GuideTest because that fixture registers made-up frames under the same
    // names, which would hide a name absent from the real sheet.
    engine::testing::Harness harness;
    engine::testing::resetAll();
    ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/Resources_1.plist"));
    engine::clearResourceMisses();
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    for (std::uint32_t kind : {0u, 1u, 2u, 3u}) {
        CGuide* guide = CGuide::create(kind, Point(100, 100), Point(300, 100));
        ASSERT_NE(guide, nullptr);
        scene->addChild(guide);
        input::advance(1.0);
    }
    // The message is built only on failure, when the list has an entry, so front() is not called
    // on an empty list.
    EXPECT_TRUE(engine::resourceMisses().empty()) << engine::resourceMisses().front().name;
    engine::testing::resetAll();
}

TEST_F(GuideTest, HiddenOverlayTakesNothing) {
    input::tap(Point(100, 100));
    // A tap that reaches the pad leaves these four entries; the tests below use the same text to
    // show that a touch came through.
    EXPECT_EQ(m_pOwner->takeEvents(), "screen:1 screen:8 screen:7 screen:5");
}

TEST_F(GuideTest, WholeScreenWindowWithoutHandlerLetsEveryTouchThrough) {
    m_pGuide->setTouchRect(false, Rect(0, 0, 960, 640), false);
    m_pGuide->setText("tap anywhere");
    m_pGuide->setShow(true);
    input::tap(Point(100, 100));
    input::tap(Point(959, 639));
    EXPECT_EQ(m_pOwner->takeEvents(), "screen:1 screen:8 screen:7 screen:5 screen:1 screen:8 screen:7 screen:5");
    EXPECT_TRUE(m_pGuide->getFinger()->isVisible());
    EXPECT_EQ(m_pGuide->getTextLabel()->getFrontLabel()->getString(), "tap anywhere");
}

TEST_F(GuideTest, OverlayWithoutWindowSwallowsEveryTouch) {
    m_pGuide->setShow(true);
    input::tap(Point(0, 0));
    input::tap(Point(480, 320));
    EXPECT_EQ(m_pOwner->takeEvents(), "");
}

TEST_F(GuideTest, WindowSendsItsTouchesToTheHandlerAndSwallowsTheRest) {
    // With the first flag set the rectangle's origin is taken as its centre: 174 - 60 = 114 and
    // 238 - 60 = 178. The window spans 114 to 234 in x and 178 to 298 in y, so (100, 100) is
    // outside and (174, 238) is its middle.
    m_pGuide->setTouchRect(true, Rect(174, 238, 120, 120), true);
    EXPECT_EQ(m_pGuide->getTouchRect(), Rect(114, 178, 120, 120));
    m_pGuide->m_pCallTarget = m_pOwner;
    m_pGuide->m_pfnCallback = guide_selector(CGuideOwner::onGuideTouch);
    m_pGuide->setShow(true);

    input::tap(Point(100, 100));
    EXPECT_EQ(m_pOwner->asked, 0);
    EXPECT_EQ(m_pOwner->takeEvents(), "");

    input::tap(Point(174, 238));
    EXPECT_EQ(m_pOwner->asked, 1);
    EXPECT_EQ(m_pOwner->takeEvents(), "");

    // A handler that declines is still asked, then the touch goes on to the screen.
    m_pOwner->take = false;
    input::tap(Point(174, 238));
    EXPECT_EQ(m_pOwner->asked, 2);
    EXPECT_EQ(m_pOwner->takeEvents(), "screen:1 screen:8 screen:7 screen:5");

    // Without a handler a touch inside the window goes through as well.
    m_pGuide->m_pfnCallback = nullptr;
    input::tap(Point(174, 238));
    EXPECT_EQ(m_pOwner->takeEvents(), "screen:1 screen:8 screen:7 screen:5");
}

TEST_F(GuideTest, NewWindowActsAtOnceButTheHighlightMovesAtTheNextShow) {
    m_pGuide->setInfo(1, Point(200, 200), Point(0, 0));
    m_pGuide->setTouchRect(true, Rect(200, 200, 100, 50), true);
    m_pGuide->setShow(true);
    EXPECT_TRUE(m_pGuide->getScope()->isVisible());
    // The window's height of 50 over the frame's 100 gives 0.5.
    EXPECT_FLOAT_EQ(m_pGuide->getScope()->getScaleY(), 0.5f);

    m_pGuide->setTouchRect(false, Rect(0, 0, 960, 640), true);
    // (900, 600) lies outside the earlier window, so its passing shows that the new one is already
    // in force while the highlight still has the old scale.
    input::tap(Point(900, 600));
    EXPECT_EQ(m_pOwner->takeEvents(), "screen:1 screen:8 screen:7 screen:5");
    EXPECT_FLOAT_EQ(m_pGuide->getScope()->getScaleY(), 0.5f);

    m_pGuide->setShow(false);
    m_pGuide->setShow(true);
    EXPECT_FLOAT_EQ(m_pGuide->getScope()->getScaleX(), 9.6f);
    EXPECT_FLOAT_EQ(m_pGuide->getScope()->getScaleY(), 6.4f);
}

struct DragCase {
    const char* name;
    float distance;
    // Length of the move: distance / 80 with the fraction dropped. 240 gives 3, 239 gives 2 (from
    // 2.99) and 60 gives 0, which is a jump.
    double seconds;
};

// Shows a case by its name in test lists and failure messages.
void PrintTo(const DragCase& c, std::ostream* out) {
    *out << c.name;
}

class GuideDragTest : public GuideTest, public ::testing::WithParamInterface<DragCase> {};

// The finger waits 0.4 s, presses for 0.2 s, then moves for whole seconds.
TEST_P(GuideDragTest, DragTakesWholeSecondsAtEightyUnitsASecond) {
    const Point from(100, 100);
    const Point to(100 + GetParam().distance, 100);
    m_pGuide->setInfo(2, from, to);
    m_pGuide->setShow(true);
    engine::Sprite* finger = m_pGuide->getFinger();

    input::advance(0.55);
    EXPECT_EQ(finger->getPosition(), from);
    EXPECT_EQ(frameOfFinger(), "Finger_1.png");
    if (GetParam().seconds > 0.0) {
        // The move runs from 0.6 s to 3.6 s in the first case, so at 3.55 s about 4 units are
        // left. The last 0.1 s carries the clock past the end.
        input::advance(GetParam().seconds);
        EXPECT_LT(finger->getPositionX(), to.x - 0.5f);
    }
    input::advance(0.1);
    EXPECT_FLOAT_EQ(finger->getPositionX(), to.x);
}

// PrintToStringParamName takes the test names from PrintTo, so each name must be unique and hold
// only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Guide, GuideDragTest,
                         ::testing::Values(DragCase{"threeSecondsFor240", 240.0f, 3.0},
                                           DragCase{"twoSecondsFor239", 239.0f, 2.0},
                                           DragCase{"atOnceFor60", 60.0f, 0.0}),
                         ::testing::PrintToStringParamName());

struct FarDragCase {
    const char* name;
    Point from;
    Point to;
};

void PrintTo(const FarDragCase& c, std::ostream* out) {
    *out << c.name;
}

class GuideFarDragTest : public GuideTest, public ::testing::WithParamInterface<FarDragCase> {};

// A distance past the counter's range, or not a number, moves at once, as a
// short one does: the finger stands at the end as soon as it has pressed.
TEST_P(GuideFarDragTest, DragPastTheCountersRangeMovesAtOnce) {
    const FarDragCase& c = GetParam();
    m_pGuide->setInfo(2, c.from, c.to);
    m_pGuide->setShow(true);
    // Just past the 0.4 s wait and the 0.2 s press, so a move of even one second would still be on
    // its way.
    input::advance(0.65);
    const Point at = m_pGuide->getFinger()->getPosition();
    // NaN never equals itself, so a plain comparison would fail for the case that ends there;
    // infinities compare as usual.
    const auto same = [](float a, float b) { return a == b || (std::isnan(a) && std::isnan(b)); };
    EXPECT_TRUE(same(at.x, c.to.x) && same(at.y, c.to.y)) << at.x << "," << at.y;
    EXPECT_EQ(frameOfFinger(), "Finger_1.png");
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// The ends of the second case are 2e38 apart, which a float still holds, though the square of it
// does not fit.
INSTANTIATE_TEST_SUITE_P(Guide, GuideFarDragTest,
                         ::testing::Values(FarDragCase{"tenBillionApart", {0, 100}, {1e10f, 100}},
                                           FarDragCase{"distanceOverflowsToInfinity", {-1e38f, 0}, {1e38f, 0}},
                                           FarDragCase{"toInfinity", {100, 100}, {kInf, 100}},
                                           FarDragCase{"toNotANumber", {100, 100}, {kNaN, kNaN}}),
                         ::testing::PrintToStringParamName());

TEST_F(GuideTest, TapToContinueShowsThePromptAndRestartsItsAnimationsOnce) {
    m_pGuide->setInfo(3, Point(0, 0), Point(0, 0));
    // Showing again and again would pile up copies of each animation if a show only added one; the
    // checks below want exactly one.
    for (int i = 0; i < 3; ++i) {
        m_pGuide->setShow(true);
        input::advance(0.3);
        m_pGuide->setShow(false);
    }
    m_pGuide->setShow(true);
    input::step();
    EXPECT_FALSE(m_pGuide->getFinger()->isVisible());
    EXPECT_TRUE(m_pGuide->getContinueLabel()->isVisible());
    EXPECT_TRUE(m_pGuide->getPromptBand()->isVisible());
    EXPECT_EQ(m_pGuide->getArrow()->getNumberOfRunningActions(), 1u);
    EXPECT_EQ(m_pGuide->getContinueLabel()->getFrontLabel()->getNumberOfRunningActions(), 1u);
    input::advance(0.25);
    EXPECT_NEAR(m_pGuide->getArrow()->getPositionY(), 10.0f, 0.5f);

    m_pGuide->setShow(false);
    // Changing the kind on the same overlay must also take down what kind 3 put up: the prompt,
    // its band and the arrow's action.
    m_pGuide->setInfo(0, Point(300, 300), Point(0, 0));
    m_pGuide->setShow(true);
    EXPECT_FALSE(m_pGuide->getContinueLabel()->isVisible());
    EXPECT_FALSE(m_pGuide->getPromptBand()->isVisible());
    EXPECT_EQ(m_pGuide->getArrow()->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(frameOfFinger(), "indicator.png");
    EXPECT_EQ(m_pGuide->getFinger()->getZOrder(), 1);
}

TEST_F(GuideTest, OutsideTheBattleTheLabelsTakeSchemeFourAndNothingIsHeld) {
    m_pGuide->setShow(true);
    EXPECT_EQ(m_pGuide->getTextLabel()->getFrontLabel()->getColor(), Color3B(0, 255, 255));
    EXPECT_EQ(m_pGuide->getContinueLabel()->getBackLabel()->getColor(), Color3B(160, 82, 45));
    // Null here means that showing the overlay did not bring the game manager into being.
    EXPECT_EQ(CGameManager::existingInstance(), nullptr);
}

// A battle stand-in: the battle scene's layer, with the overlay inside it and the
// hold recorded.
class CFakeBattle : public CKXUpdateLayer, public CActionStopTarget {
public:
    // Returns the base type because the manager's scene table takes a creator of that shape. The
    // test is not handed the object, so s_pLast keeps a pointer to it without owning it; the
    // pointer is good only while that battle is alive.
    static engine::Layer* create() {
        auto* battle = new CFakeBattle();
        battle->init();
        battle->autorelease();
        battle->guide = CGuide::create(1, Point(0, 0), Point(0, 0));
        battle->guide->setVisible(false);
        battle->addChild(battle->guide);
        s_pLast = battle;
        return battle;
    }
    void setActionStop(bool stop) override { holds.push_back(stop); }

    CGuide* guide = nullptr;
    std::vector<bool> holds;
    static CFakeBattle* s_pLast;
};
CFakeBattle* CFakeBattle::s_pLast = nullptr;

TEST_F(GuideTest, InTheBattleShowingHoldsTheBattleAndHidingReleasesIt) {
    CGameManager* manager = CGameManager::Instance();
    // The creator has to be in the table before runScene asks for the screen, and the step lets
    // the new scene start running.
    manager->setSceneCreator(E_SCENE_GAME, &CFakeBattle::create);
    manager->runScene(E_SCENE_GAME, 0);
    input::step();
    CFakeBattle* battle = CFakeBattle::s_pLast;
    ASSERT_NE(battle, nullptr);
    ASSERT_TRUE(battle->isRunning());

    battle->guide->setShow(true);
    EXPECT_EQ(battle->guide->getTextLabel()->getFrontLabel()->getColor(), Color3B(255, 255, 255));
    EXPECT_EQ(battle->guide->getTextLabel()->getBackLabel()->getColor(), Color3B(0, 0, 0));
    EXPECT_EQ(battle->holds, std::vector<bool>{true});
    battle->guide->setShow(false);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(battle->holds, (std::vector<bool>{true, false}));
}

TEST_F(GuideTest, OverlayOfTheScreenLeavingForTheBattleLeavesTheBattleAlone) {
    // Keeps the overlay alive past its screen, which leaves when the fade ends, so it can still be
    // examined; the release at the end gives this reference back.
    m_pGuide->retain();
    m_pGuide->setShow(true);
    CGameManager* manager = CGameManager::Instance();
    manager->setSceneCreator(E_SCENE_GAME, &CFakeBattle::create);
    manager->runScene(E_SCENE_GAME, E_TRANSITION_CROSS_FADE);
    input::step();
    CFakeBattle* battle = CFakeBattle::s_pLast;
    ASSERT_NE(battle, nullptr);
    battle->guide->setShow(true);

    // The old screen, and its overlay with it, leaves at the end of the cross-fade.
    input::advance(0.6);
    EXPECT_FALSE(m_pGuide->isRunning());
    // A false after the true would mean that the departing overlay released a hold that the
    // battle's own overlay had taken.
    EXPECT_EQ(battle->holds, std::vector<bool>{true});
    m_pGuide->release();
}

}  // namespace
