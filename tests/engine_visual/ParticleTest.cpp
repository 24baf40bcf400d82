/*
 * Checks the lifetime and timing of particle systems and motion streaks on a manually stepped
 * clock. The fixture first registers two particle descriptions, a finite one and an endless one,
 * and the tests create systems from those paths and add them to the scene. A further test runs
 * particles, a scroll view and a scene transition together and confirms that the game's random
 * generator has not moved.
 */
#include "VisualFixture.h"
#include "engine/MotionStreak.h"
#include "engine/ParticleSystem.h"
#include "engine/ResourceManifest.h"
#include "engine/ScrollView.h"
#include "engine/TransitionScene.h"
#include "engine/Weak.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "base/GameRandom.h"

namespace {

using namespace engine;
namespace et = engine::testing;

class ParticleTest : public VisualTest {
protected:
    void SetUp() override {
        VisualTest::SetUp();
        // Must run before a test creates a system, since an unlisted path is refused. The burst
        // lasts 0.5 s; the -1 of the flame means it runs until stopped.
        ASSERT_TRUE(ResourceManifest::getInstance()->addManifestText(
            "particle Particle/burst.plist 0.5\nparticle Particle/flame.plist -1\n", "test particles"));
    }
};

TEST_F(ParticleTest, AnAutoRemovedSystemLeavesAtItsDuration) {
    ParticleSystem* burst = ParticleSystem::create("Particle/burst.plist");
    ASSERT_NE(burst, nullptr);
    EXPECT_FLOAT_EQ(burst->getDuration(), 0.5f);
    burst->setAutoRemoveOnFinish(true);
    burst->setPositionType(ParticlePositionType::Relative);
    scene()->addChild(burst);
    // The raw pointer dangles once the scene drops the system, so the removal is observed through
    // a weak reference.
    Weak<ParticleSystem> watched(burst);
    et::steps(4, 0.1);
    ASSERT_NE(watched.get(), nullptr);
    EXPECT_EQ(burst->getParent(), scene());
    EXPECT_TRUE(burst->isActive());
    EXPECT_EQ(burst->getPositionType(), ParticlePositionType::Relative);
    // The fifth step reaches 0.5 s, the listed duration, and the system leaves the scene in that
    // same step.
    et::step(0.1);
    EXPECT_EQ(watched.get(), nullptr);
    EXPECT_EQ(scene()->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, AKeptSystemStopsAndRecordsItsTimes) {
    // Moves the clock off zero first, so the start and end times prove to be clock readings (0.3
    // and 0.5) and not ages counted from creation.
    et::steps(3, 0.1);
    ParticleSystem* burst = ParticleSystem::create("Particle/burst.plist");
    burst->setDuration(0.2f);
    burst->setStartColor(Color4F(1, 0.5f, 0, 1));
    scene()->addChild(burst);
    EXPECT_NEAR(burst->getStartTime(), 0.3, 1e-9);
    et::steps(2, 0.1);
    EXPECT_FALSE(burst->isActive());
    EXPECT_NEAR(burst->getEndTime(), 0.5, 1e-9);
    // Without auto-removal a finished system stays in the tree, inactive.
    EXPECT_EQ(burst->getParent(), scene());
    EXPECT_EQ(burst->getStartColor(), Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(burst->getFile(), "Particle/burst.plist");

    ParticleSystem* flame = ParticleSystem::create("Particle/flame.plist");
    scene()->addChild(flame);
    et::advance(30.0, 0.5);
    EXPECT_TRUE(flame->isActive());
    flame->stopSystem();
    EXPECT_FALSE(flame->isActive());
}

TEST_F(ParticleTest, AnUnlistedDescriptionIsRefused) {
    EXPECT_EQ(ParticleSystem::create("Particle/none.plist"), nullptr);
    EXPECT_TRUE(hasLoggedLine("[engine] missing particle Particle/none.plist"));
    EXPECT_TRUE(missRecorded("particle", "Particle/none.plist"));
}

TEST_F(ParticleTest, ParticlesScrollViewsAndTransitionsLeaveTheGameGeneratorAlone) {
    // A fixed seed gives a known starting point. State and draw count are both kept, so a single
    // draw by the engine code below shows up.
    gameRandom().srand48(12345);
    const std::uint64_t state = gameRandom().state();
    const std::uint64_t draws = gameRandom().drawCount();

    ParticleSystem* burst = ParticleSystem::create("Particle/burst.plist");
    burst->setAutoRemoveOnFinish(true);
    scene()->addChild(burst);
    scene()->addChild(ParticleSystem::create("Particle/flame.plist"));
    ScrollView* view = ScrollView::create(Size(400, 300));
    view->getContainer()->setContentSize(Size(400, 900));
    scene()->addChild(view);
    et::drag(Point(200, 100), Point(200, 250), 6, 1);
    Director::getInstance()->replaceScene(TransitionScene::create(TransitionKind::FadeColour, 0.5f, Scene::create()));
    // Two seconds outlast both the 0.5 s burst and the 0.5 s transition.
    et::advance(2.0);

    EXPECT_EQ(gameRandom().state(), state);
    EXPECT_EQ(gameRandom().drawCount(), draws);
}

TEST_F(ParticleTest, MotionStreakKeepsFarEnoughPointsUntilTheyFade) {
    MotionStreak* streak = MotionStreak::create(2.0f, 3.0f, 3.0f, Color3B(0, 255, 0), nullptr);
    ASSERT_NE(streak, nullptr);
    scene()->addChild(streak);
    streak->setPosition(10, 10);
    // Calling update directly records the first point at (10, 10) before the next move. The move
    // to x = 12 is then 2 units away, under the minimum of 3, and adds nothing; x = 20 is 10 away
    // and does.
    streak->update(0.01f);
    streak->setPosition(12, 10);  // under the minimum segment
    et::step(0.5);
    streak->setPosition(20, 10);
    et::step(0.5);
    ASSERT_EQ(streak->getPoints().size(), 2u);
    EXPECT_EQ(streak->getPoints()[1], Point(20, 10));
    et::steps(3, 0.5);  // the first point is now 2.5 s old, the second 1.5 s
    ASSERT_EQ(streak->getPoints().size(), 1u);
    EXPECT_EQ(streak->getPoints()[0], Point(20, 10));
    EXPECT_EQ(MotionStreak::create(-1.0f, 3.0f, 3.0f, Color3B(), nullptr), nullptr);
}

}  // namespace
