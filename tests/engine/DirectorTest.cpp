/*
 * Drives the director through scene switches, timed transitions, pausing, stopping, delta time,
 * ending, view sizes and application shutdown. A test usually queues a request, advances frames
 * with the engine::testing helpers, and compares the shared journal with an exact list of lines,
 * so the order of calls is part of what is checked. Scene requests take effect at a switch point
 * late in the frame, after updates and timers have run. Outside the shutdown test, the fixture
 * supplies a running empty scene and expects no live Ref after its reset, so a test that retains
 * something has to release it.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "CoreFixture.h"
#include "engine/Application.h"
#include "engine/GLView.h"
#include "engine/MoveBy.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"
#include "engine/TransitionScene.h"
#include "engine/Weak.h"

namespace {

using coretest::CoreTest;
using coretest::journal;
using coretest::Probe;
using engine::Director;
using engine::Point;
using engine::Scene;
using engine::TransitionKind;
using engine::TransitionScene;
namespace t = engine::testing;

// A scene that journals its lifecycle and counts its updates.
class ProbeScene : public Scene {
public:
    // The scene is handed over autoreleased. It lives past the next drain only if the director or
    // a retain holds it, so a test that reads it later must retain it.
    static ProbeScene* create(const std::string& name) {
        auto* scene = new ProbeScene();
        scene->init();
        scene->m_name = name;
        scene->autorelease();
        return scene;
    }
    // The line is written before the base call, so the scene's name comes ahead of the lines its
    // children write while entering.
    void onEnter() override {
        journal().push_back("enter " + m_name);
        Scene::onEnter();
    }
    void onExit() override {
        journal().push_back("exit " + m_name);
        Scene::onExit();
    }
    // Counts without journaling, so a scene with a scheduled update can run for many frames and
    // leave the exact journal comparisons alone.
    void update(float /*dt*/) override { ++updates; }

    std::string m_name;
    int updates = 0;
};

Director* director() {
    return Director::getInstance();
}

using Scenes = CoreTest;

// Three requests are made in one frame and only the last one is entered. The scenes a and b lose
// their last owner when the request after them replaces them.
TEST_F(Scenes, ReplacementWaitsForTheSwitchPointAndTheLastRequestWins) {
    ProbeScene* a = ProbeScene::create("a");
    ProbeScene* b = ProbeScene::create("b");
    ProbeScene* c = ProbeScene::create("c");
    // A weak pointer can be asked whether its object is gone, which a raw pointer cannot once the
    // object is freed.
    engine::Weak<ProbeScene> weakB(b);
    Probe* caller = addProbe("caller");
    engine::Weak<Probe> weakCaller(caller);
    caller->onUpdate = [&] {
        director()->replaceScene(a);
        director()->replaceScene(b);
        director()->replaceScene(c);
        // The caller finishes its callback in the old scene.
        journal().push_back(director()->getRunningScene() == scene ? "still old" : "switched");
        // This stays the last statement, because assigning to onUpdate destroys the closure that
        // is running, together with its captures.
        caller->onUpdate = nullptr;
    };
    caller->scheduleUpdate();
    // Drops the lines written when the caller entered, so the list below covers one frame.
    journal().clear();
    t::step();
    // The old scene exits before the new one enters. The fixture's scene is a plain Scene and
    // writes no line of its own.
    EXPECT_EQ(journal(), (std::vector<std::string>{"update caller", "still old", "exit caller", "enter c"}));
    EXPECT_EQ(director()->getRunningScene(), c);
    EXPECT_EQ(weakCaller.get(), nullptr);
    EXPECT_EQ(weakB.get(), nullptr);  // released without entering
}

// A second runWithScene is queued like a replacement: the running scene is unchanged right after
// the call and differs after one step.
TEST_F(Scenes, RunWithSceneWhileOneRunsActsAsReplace) {
    ProbeScene* next = ProbeScene::create("next");
    director()->runWithScene(next);
    EXPECT_EQ(director()->getRunningScene(), scene);
    t::step();
    EXPECT_EQ(director()->getRunningScene(), next);
}

TEST_F(Scenes, TransitionRunsBothScenesAndExitsTheOutgoingOneAtHalfASecond) {
    ProbeScene* out = ProbeScene::create("out");
    out->retain();  // read after it is gone from the director
    director()->replaceScene(out);
    // Makes out the running scene first, so that it is the outgoing side of the transition
    // requested below.
    t::step();
    out->scheduleUpdate();
    Probe* outChild = addProbe("outChild", out);
    outChild->schedule(schedule_selector(Probe::tick), 0);

    ProbeScene* in = ProbeScene::create("in");
    // Retained because its update count is read after the director has moved on to another scene.
    in->retain();
    in->addChild(Probe::create("inChild"), 0, 100);
    in->scheduleUpdate();
    journal().clear();
    director()->replaceScene(TransitionScene::create(TransitionKind::CrossFade, 0.5f, in));
    // This step begins the transition at its switch point. The outgoing child has already ticked
    // by then, and no exit line appears because the outgoing scene keeps running beside the
    // incoming one.
    t::step();
    EXPECT_EQ(journal(), (std::vector<std::string>{"tick outChild", "enter in", "enter inChild", "running inChild"}));
    EXPECT_TRUE(director()->isInTransition());
    ASSERT_NE(dynamic_cast<TransitionScene*>(director()->getRunningScene()), nullptr);
    // The child with tag 100 belongs to the incoming scene, and a lookup on the transition scene
    // does not reach into it.
    EXPECT_EQ(director()->getRunningScene()->getChildByTag(100), nullptr);

    // A request during the transition waits for its end.
    ProbeScene* later = ProbeScene::create("later");
    director()->replaceScene(later);
    journal().clear();
    director()->pause();
    t::steps(10);  // the transition clock is frozen too
    director()->resume();
    t::steps(29);
    EXPECT_TRUE(director()->isInTransition());
    // One update came in the frame that started the transition and 29 followed, which makes 30.
    // The incoming scene entered at the end of that first frame, so it has 29. The ten paused
    // frames add to neither.
    EXPECT_EQ(out->updates, 30);
    EXPECT_EQ(in->updates, 29);
    t::step();  // 30 frames of 1/60: 0.5 s
    EXPECT_EQ(out->updates, 31);
    EXPECT_EQ(in->updates, 30);
    EXPECT_FALSE(director()->isInTransition());
    // The waiting request is served in the same step that ends the transition.
    EXPECT_EQ(director()->getRunningScene(), later);
    // The outgoing scene exits at the end; the incoming one never enters twice.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "exit out"), 1);
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "enter in"), 0);
    EXPECT_EQ(journal().back(), "enter later");
    // The tick of the starting frame was cleared from the journal, which leaves 29 + 1 ticks. The
    // ten paused frames add none.
    EXPECT_EQ(std::count(journal().begin(), journal().end(), "tick outChild"), 30);
    // Gives back the retains made above, since teardown expects a live count of zero.
    out->release();
    in->release();
}

TEST_F(Scenes, FirstSceneIgnoresATransition) {
    // Removes the fixture's scene so that the director has none. The scene member must not be used
    // after this.
    t::resetAll();
    ProbeScene* first = ProbeScene::create("first");
    // With nothing to leave, the transition is skipped and its incoming scene runs at once,
    // without a step.
    director()->runWithScene(TransitionScene::create(TransitionKind::FlipX, 0.5f, first));
    EXPECT_EQ(director()->getRunningScene(), first);
    EXPECT_FALSE(director()->isInTransition());
}

// A touch handler that claims everything and journals the calls.
class Handler : public engine::TouchDelegate {
public:
    // Returning true claims the touch, and a claimed touch is what can later be cancelled.
    bool onTouchBegan(engine::Touch*) override {
        journal().push_back("began");
        return true;
    }
    void onTouchMoved(engine::Touch*) override { journal().push_back("moved"); }
    void onTouchEnded(engine::Touch*) override { journal().push_back("ended"); }
    void onTouchCancelled(engine::Touch*) override { journal().push_back("cancelled"); }
};

TEST_F(Scenes, TransitionStartCancelsClaimedTouches) {
    Handler handler;
    auto* dispatcher = engine::TouchDispatcher::getInstance();
    dispatcher->addTargetedDelegate(&handler, 0, true, nullptr);
    // The touch is only queued here. It is delivered inside the step below, which is why "began"
    // still shows up after the journal is cleared.
    dispatcher->queueTouch(engine::TouchPhase::Began, 0, Point(5, 5));
    journal().clear();
    director()->replaceScene(TransitionScene::create(TransitionKind::CrossFade, 0.5f, Scene::create()));
    t::step();
    // Touches are handled before the switch point, so one frame both begins the touch and cancels
    // it when the transition starts.
    EXPECT_EQ(journal(), (std::vector<std::string>{"began", "cancelled"}));
    // The dispatcher was given the address of a local object, so it is removed before the object
    // goes out of scope.
    dispatcher->removeDelegate(&handler);
}

using Loop = CoreTest;

TEST_F(Loop, PauseFreezesWorkButTouchesAndSwitchesGoOn) {
    Probe* p = addProbe("p");
    p->scheduleUpdate();
    p->schedule(schedule_selector(Probe::tick), 0);
    p->runAction(engine::MoveBy::create(1, Point(100, 0)));
    Handler handler;
    engine::TouchDispatcher::getInstance()->addTargetedDelegate(&handler, 0, true, nullptr);
    // A quarter of the one-second move covers 100 * 0.25 = 25 units, and the node gets its one
    // update.
    t::step(0.25);
    director()->pause();
    EXPECT_TRUE(director()->isPaused());
    engine::TouchDispatcher::getInstance()->queueTouch(engine::TouchPhase::Began, 0, Point(1, 1));
    journal().clear();
    // These four steps would finish the move if they counted. Instead the position, the total time
    // and the last delta keep their values from before the pause.
    t::steps(4, 0.25);
    EXPECT_EQ(journal(), (std::vector<std::string>{"began"}));
    EXPECT_EQ(p->updates, 1);
    EXPECT_NEAR(p->getPositionX(), 25.0f, 1e-3);
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), 0.25);
    EXPECT_DOUBLE_EQ(director()->getDeltaTimeExact(), 0.25);

    ProbeScene* next = ProbeScene::create("next");
    director()->replaceScene(next);
    // A queued scene is still switched in while the director is paused.
    t::step();
    EXPECT_EQ(director()->getRunningScene(), next);
    director()->resume();
    engine::TouchDispatcher::getInstance()->removeDelegate(&handler);
}

// Stopping goes further than pausing: even the frame counter stands still. Steps made while
// stopped are not caught up, so one step after starting again gives one update.
TEST_F(Loop, StoppedAnimationStepsNothingUntilStarted) {
    Probe* p = addProbe("p");
    p->scheduleUpdate();
    director()->stopAnimation();
    const auto frames = director()->getFrameCount();
    t::steps(5);
    EXPECT_EQ(director()->getFrameCount(), frames);
    EXPECT_EQ(p->updates, 0);
    director()->startAnimation();
    t::step();
    EXPECT_EQ(p->updates, 1);
}

TEST_F(Loop, DeltaGettersAndBadDt) {
    struct Case {
        double dt;
        double exact;
        std::int64_t millis;
    };
    // Negative and NaN deltas count as zero. Milliseconds are cut, not rounded: 1/60 s is 16.67 ms
    // and gives 16. A delta too large for the 64-bit result gives the largest value.
    const Case cases[] = {
        {1.0 / 60.0, 1.0 / 60.0, 16},
        {0.016, 0.016, 16},
        {0.001, 0.001, 1},
        {0.1, 0.1, 100},
        {-1.0, 0.0, 0},
        {std::numeric_limits<double>::quiet_NaN(), 0.0, 0},
        {1e19, 1e19, std::numeric_limits<std::int64_t>::max()},
    };
    double total = 0;
    for (const Case& c : cases) {
        t::step(c.dt);
        total += c.exact;
        EXPECT_DOUBLE_EQ(director()->getDeltaTimeExact(), c.exact);
        EXPECT_FLOAT_EQ(director()->getDeltaTime(), static_cast<float>(c.exact));
        EXPECT_EQ(director()->getDeltaMillis(), c.millis);
    }
    EXPECT_DOUBLE_EQ(director()->getTotalTime(), total);
}

// mainLoop takes a clock reading in seconds, not a delta. The first reading has nothing to compare
// with and gives 0, 100.02 gives 0.02, and the jump of 4.98 s to 105 is held to 0.1.
TEST_F(Loop, RealTimeLoopClampsAndStartsAtZero) {
    t::resetAll();
    director()->runWithScene(Scene::create());
    director()->mainLoop(100.0);
    EXPECT_EQ(director()->getDeltaTimeExact(), 0.0);
    director()->mainLoop(100.02);
    EXPECT_NEAR(director()->getDeltaTimeExact(), 0.02, 1e-9);
    director()->mainLoop(105.0);
    EXPECT_DOUBLE_EQ(director()->getDeltaTimeExact(), 0.1);
    // Pausing and resuming drops the remembered reading, so 106.0 counts as a first reading and
    // gives 0 instead of a clamped 0.1.
    director()->pause();
    director()->resume();
    director()->mainLoop(106.0);
    EXPECT_EQ(director()->getDeltaTimeExact(), 0.0);
}

TEST_F(Loop, EndPurgesAtTheSwitchPointAndEverythingIsFreed) {
    Probe* p = addProbe("p");
    p->scheduleUpdate();
    p->runAction(engine::MoveBy::create(10, Point(1, 0)));
    // end() is called from inside an update, and the purge waits for the switch point, so the node
    // finishes its callback before it exits.
    p->onUpdate = [] { director()->end(); };
    journal().clear();
    t::step();
    EXPECT_TRUE(director()->isEnded());
    EXPECT_EQ(director()->getRunningScene(), nullptr);
    EXPECT_EQ(journal(), (std::vector<std::string>{"update p", "exit p"}));
    const auto frames = director()->getFrameCount();
    t::step();
    EXPECT_EQ(director()->getFrameCount(), frames);
    EXPECT_EQ(engine::Ref::liveCount(), 0u);
}

TEST_F(Loop, PurgeDuringATransitionExitsBothScenes) {
    ProbeScene* in = ProbeScene::create("in");
    director()->replaceScene(TransitionScene::create(TransitionKind::SlideInLeft, 0.5f, in));
    t::step();
    journal().clear();
    // Called directly, the purge acts at once and needs no step. The outgoing scene is the
    // fixture's plain one and writes no line, so its release shows in the live count.
    director()->purgeDirector();
    EXPECT_EQ(journal(), (std::vector<std::string>{"exit in"}));
    EXPECT_EQ(engine::Ref::liveCount(), 0u);
}

TEST_F(Loop, ViewSizesAndDesignResolution) {
    t::resetAll();
    // With no view set, the window size falls back to 960 by 640.
    EXPECT_EQ(director()->getWinSize(), engine::Size(960, 640));
    engine::GLView* view = engine::GLView::create(1280, 720);
    director()->setView(view);
    EXPECT_EQ(director()->getWinSize(), engine::Size(1280, 720));
    // ShowAll takes the smaller of 1280 / 960 = 1.333 and 720 / 640 = 1.125. The width becomes 960
    // * 1.125 = 1080, and the remaining 200 is split into 100 on each side. The height fills the
    // view, so y is 0.
    view->setDesignResolutionSize(960, 640, engine::ResolutionPolicy::ShowAll);
    EXPECT_EQ(director()->getWinSize(), engine::Size(960, 640));
    EXPECT_FLOAT_EQ(view->getScale(), 1.125f);
    const engine::Rect port = view->getViewPortRect();
    EXPECT_FLOAT_EQ(port.origin.x, 100.0f);
    EXPECT_FLOAT_EQ(port.origin.y, 0.0f);
    EXPECT_FLOAT_EQ(port.size.width, 1080.0f);
    // Scenes take the window size.
    EXPECT_EQ(Scene::create()->getContentSize(), engine::Size(960, 640));
}

TEST(Shutdown, PurgesTheDirectorThenDeletesTheDelegateThenTheSingletons) {
    engine::testing::resetAll();
    struct Game : engine::Application {
        bool applicationDidFinishLaunching() override {
            ++launches;
            Director::getInstance()->runWithScene(Scene::create());
            return true;
        }
        void applicationDidEnterBackground() override {}
        void applicationWillEnterForeground() override {}
        // Runs while shutdown deletes the game. It finds no running scene only if the director was
        // purged first.
        ~Game() override { sceneAtDelete = Director::getInstance()->getRunningScene() != nullptr; }
        int launches = 0;
        // A reference to the test's variable, because the game is gone by the time the result is
        // read.
        bool& sceneAtDelete;
        explicit Game(bool& flag) : sceneAtDelete(flag) {}
    };
    // Starts as true, so a false afterwards also proves that the destructor ran.
    bool sceneAtDelete = true;
    auto* game = new Game(sceneAtDelete);
    EXPECT_EQ(engine::Application::getInstance(), game);
    EXPECT_TRUE(game->run());
    // A second run succeeds without launching again, so the launch count stays at 1.
    EXPECT_TRUE(game->run());
    EXPECT_EQ(game->launches, 1);
    engine::testing::step();
    engine::Application::shutdown(game);
    EXPECT_FALSE(sceneAtDelete);
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(engine::Ref::liveCount(), 0u);
    engine::testing::resetAll();
}

}  // namespace
