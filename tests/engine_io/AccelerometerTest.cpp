/*
 * Checks which layers receive accelerometer readings, in what order and in which frame. Probes
 * write each reading they get to the fixture's journal, so one comparison covers both the
 * receivers and their order. Injected readings are delivered at once, while queued ones wait for
 * the next step.
 */
#include "tests/engine_io/TouchProbe.h"

#include "engine/Accelerometer.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace {

namespace et = engine::testing;
using engine_io_test::TouchProbe;
using Journal = std::vector<std::string>;

class AccelerometerTest : public ::testing::Test {
protected:
    void SetUp() override {
        et::resetAll();
        scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
    }
    void TearDown() override { et::resetAll(); }

    TouchProbe* probe(const std::string& name) {
        TouchProbe* p = TouchProbe::create(&journal, name);
        // With touches off, the journal holds accelerometer entries only.
        p->setTouchEnabled(false);
        return p;
    }

    et::Harness harness;
    engine::Scene* scene = nullptr;
    Journal journal;
};

TEST_F(AccelerometerTest, RunningLayersGetReadingsInTheOrderTheyEnabledThem) {
    TouchProbe* first = probe("first");
    TouchProbe* second = probe("second");
    TouchProbe* waiting = probe("waiting");
    scene->addChild(first);
    scene->addChild(second);
    second->setAccelerometerEnabled(true);
    first->setAccelerometerEnabled(true);
    // Enabled outside the scene, this layer misses reading 1 but receives reading 2 as soon as it
    // has been added.
    waiting->setAccelerometerEnabled(true);

    et::injectAcceleration(1, 0, 0);
    scene->addChild(waiting);
    et::injectAcceleration(2, 0, 0);
    first->setAccelerometerEnabled(false);
    // Leaving the scene ends delivery just as disabling does, so reading 3 reaches only the
    // remaining layer.
    second->removeFromParent();
    et::injectAcceleration(3, 0, 0);

    EXPECT_EQ(journal, (Journal{"second:accel 1", "first:accel 1", "second:accel 2", "first:accel 2", "waiting:accel 2",
                                "waiting:accel 3"}));
}

TEST_F(AccelerometerTest, QueuedReadingsArriveInTheNextFrameAndFlowDuringTransitions) {
    TouchProbe* layer = probe("layer");
    scene->addChild(layer);
    layer->setAccelerometerEnabled(true);
    engine::Director::getInstance()->replaceScene(
        engine::TransitionScene::create(engine::TransitionKind::FadeUp, 0.5f, engine::Scene::create()));
    // The replacement takes effect in this step. The transition lasts 0.5 s, so it is still
    // running when the queued reading arrives, and the layer of the outgoing scene still gets it.
    et::step();
    ASSERT_TRUE(engine::Director::getInstance()->isInTransition());

    engine::Accelerometer::getInstance()->queueAcceleration(engine::Acceleration{4, 0, 0, 0});
    EXPECT_TRUE(journal.empty());
    et::step();

    EXPECT_EQ(journal, (Journal{"layer:accel 4"}));
}

}  // namespace
