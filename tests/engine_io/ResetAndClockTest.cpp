/*
 * Checks that one call to resetAll() returns the engine's process-wide state to a fresh start, and
 * that the game clock can be fixed, advanced or tied to the director. The fixture resets before
 * and after each test, so singletons changed by one test do not reach the next. The reset tests
 * first dirty some state or register hooks, then call resetAll() themselves and inspect what
 * remains. The hooks report through one shared list, while the clock tests read the same moment in
 * several units.
 */
#include "tests/engine_io/TouchProbe.h"

#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/EngineReset.h"
#include "engine/FileUtils.h"
#include "engine/MoveBy.h"
#include "engine/Scene.h"
#include "engine/UserDefault.h"
#include "engine/testing/Harness.h"
#include "base/GameClock.h"
#include "base/GameRandom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace {

namespace et = engine::testing;
using engine::Point;

// Hooks are registered as plain function pointers and carry no state, so they log here. Game hooks
// outlive their test and run again in later resets, which is why a test clears the list before it
// registers its own.
std::vector<std::string> g_hookRuns;
void firstHook() {
    g_hookRuns.push_back("first");
}
void secondHook() {
    g_hookRuns.push_back("second");
}
void gameHook() {
    g_hookRuns.push_back("game");
}
void teardownHook() {
    g_hookRuns.push_back("teardown");
}

// A delegate that builds a scene with a touch layer at launch.
class ProbeApp : public engine::Application {
public:
    explicit ProbeApp(bool* destroyed) : m_destroyed(destroyed) {}
    ~ProbeApp() override { *m_destroyed = true; }

    bool applicationDidFinishLaunching() override {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine_io_test::TouchProbe::create(&journal, "layer", true, true));
        engine::Director::getInstance()->runWithScene(scene);
        return true;
    }
    void applicationDidEnterBackground() override {}
    void applicationWillEnterForeground() override {}

    std::vector<std::string> journal;

private:
    // Written from the destructor, so the flag must outlive the app; the test's local does,
    // because resetAll() destroys the app inside the test body.
    bool* m_destroyed;
};

class ResetAndClockTest : public ::testing::Test {
protected:
    void SetUp() override { et::resetAll(); }
    void TearDown() override { et::resetAll(); }

    et::Harness harness;
};

TEST_F(ResetAndClockTest, ResetLeavesNoObjectAliveWhateverWasGoingOn) {
    bool destroyed = false;
    // The test never deletes the app; the destroyed flag shows that the reset does.
    auto* app = new ProbeApp(&destroyed);
    ASSERT_TRUE(harness.launch(app));
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    scene->runAction(engine::MoveBy::create(1.0f, Point(10, 0)));
    engine::Director::getInstance()->replaceScene(engine::Scene::create());
    et::press(Point(1, 1));
    engine::TouchDispatcher::getInstance()->queueTouch(engine::TouchPhase::Moved, 0, Point(2, 2));
    engine::UserDefault::getInstance()->setStringForKey("k", "v");
    // Without live objects at this point, the zero count after the reset would prove nothing.
    ASSERT_GT(engine::Ref::liveCount(), 0u);

    et::resetAll();

    EXPECT_EQ(engine::Ref::liveCount(), 0u);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(engine::Application::getInstance(), nullptr);
    EXPECT_EQ(engine::TouchDispatcher::getInstance()->liveTouchCount(), 0u);
    EXPECT_EQ(engine::UserDefault::getInstance()->getStringForKey("k", "gone"), "gone");
    // The harness's environment is back in place.
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), harness.writablePath());
    EXPECT_TRUE(std::filesystem::is_directory(harness.writablePath()));
}

TEST_F(ResetAndClockTest, GameResetsRunNewestFirstAndOnceEach) {
    g_hookRuns.clear();
    engine::registerGameReset(&firstHook);
    engine::registerGameReset(&secondHook);
    // The repeated registration neither adds a run nor makes firstHook the newest, otherwise
    // "first" would come before "second" or appear twice.
    engine::registerGameReset(&firstHook);

    et::resetAll();

    EXPECT_EQ(g_hookRuns, (std::vector<std::string>{"second", "first"}));
}

TEST_F(ResetAndClockTest, GameResetsRunBeforeTheTeardownsAndStayWhileTeardownsGo) {
    g_hookRuns.clear();
    engine::registerGameReset(&gameHook);
    engine::registerEngineReset(&teardownHook);
    engine::registerEngineReset(&teardownHook);

    et::resetAll();
    // The second reset tells the two kinds apart: the first logs "game" and "teardown", this one
    // only "game".
    et::resetAll();

    // Game resets of earlier tests stay registered for the process; only this test's count.
    std::vector<std::string> ours;
    std::copy_if(g_hookRuns.begin(), g_hookRuns.end(), std::back_inserter(ours),
                 [](const std::string& run) { return run == "game" || run == "teardown"; });
    EXPECT_EQ(ours, (std::vector<std::string>{"game", "teardown", "game"}));
}

TEST_F(ResetAndClockTest, GameGeneratorAndClockComeBackFresh) {
    engine::Rand48 fresh;
    const long firstDraw = fresh.lrand48();
    gameRandom().srand48(99);
    gameRandom().lrand48();
    gameClock().setFixed(5);

    et::resetAll();

    // Checked before the next draw, which would itself raise the count.
    EXPECT_EQ(gameRandom().drawCount(), 0u);
    EXPECT_EQ(gameRandom().lrand48(), firstDraw);
    EXPECT_EQ(gameClock().nowSeconds(), static_cast<std::time_t>(et::Harness::kClockStart));
}

TEST_F(ResetAndClockTest, FixedClockReadsTheSameInEveryForm) {
    engine::WallClock& clock = gameClock();
    EXPECT_EQ(clock.nowSeconds(), 1700000000);
    EXPECT_EQ(clock.nowMillis(), 1700000000000);
    // 1700000000 is 22:13:20 UTC on 14 November 2023, so these values need a local zone equal to
    // UTC. tm_year counts from 1900 and tm_mon from 0.
    const std::tm local = clock.localTime();
    EXPECT_EQ(local.tm_year + 1900, 2023);
    EXPECT_EQ(local.tm_mon + 1, 11);
    EXPECT_EQ(local.tm_mday, 14);
    EXPECT_EQ(local.tm_hour, 22);
    EXPECT_EQ(local.tm_min, 13);

    // 12.25 + 0.5 = 12.75, which binary floating point holds exactly, so 750000 microseconds and
    // 12750 milliseconds come out without rounding.
    clock.setFixed(12.25);
    clock.advance(0.5);
    const engine::WallClock::Timeval tv = clock.nowTimeval();
    EXPECT_EQ(tv.tv_sec, 12);
    EXPECT_EQ(tv.tv_usec, 750000);
    EXPECT_EQ(clock.nowMillis(), 12750);
}

TEST_F(ResetAndClockTest, TiedClockRunsWithTheDirectorsUnpausedTime) {
    engine::Director::getInstance()->runWithScene(engine::Scene::create());
    engine::WallClock& clock = gameClock();
    // Starts at 100 seconds; 30 steps add 500 ms, a sixtieth of a second each, and 30 more while
    // paused add nothing.
    clock.tieToDirector(100);
    et::steps(30);
    EXPECT_EQ(clock.nowMillis(), 100500);
    engine::Director::getInstance()->pause();
    et::steps(30);
    EXPECT_EQ(clock.nowMillis(), 100500);
}

}  // namespace
