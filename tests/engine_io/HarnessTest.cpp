/*
 * Tests the test harness itself, on which the other engine tests rely. It covers the folders and
 * frame size a harness sets up, the taps and drags it feeds in, its helpers for finding nodes, and
 * its record of scene switches. Most tests put a small scene on the director, act through the
 * harness, and read the result from probes or from the director.
 */
#include "tests/engine_io/TouchProbe.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/TransitionScene.h"
#include "engine/testing/Harness.h"
#include "engine/testing/TestPaths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace et = engine::testing;
using engine::Point;
using engine_io_test::TouchProbe;
using Journal = std::vector<std::string>;

class HarnessTest : public ::testing::Test {
protected:
    void SetUp() override { et::resetAll(); }
    void TearDown() override { et::resetAll(); }

    engine::Scene* runScene() {
        engine::Scene* scene = engine::Scene::create();
        engine::Director::getInstance()->runWithScene(scene);
        return scene;
    }

    // Built before SetUp and destroyed after TearDown, so both resets run while the harness and
    // its folder exist.
    et::Harness harness;
};

TEST_F(HarnessTest, EachHarnessHasItsOwnWritableFolderAndTheTreesResources) {
    EXPECT_TRUE(std::filesystem::is_directory(harness.writablePath()));
    EXPECT_EQ(engine::FileUtils::getInstance()->getWritablePath(), harness.writablePath());
    EXPECT_EQ(engine::FileUtils::getInstance()->getResourceRoot(), et::sourceDir() + "/res/");
    std::string other;
    {
        et::Harness second;
        // The path is copied because the second harness is gone by the time the test checks that
        // its folder went with it.
        other = second.writablePath();
        EXPECT_NE(other, harness.writablePath());
    }
    EXPECT_FALSE(std::filesystem::exists(other));
}

TEST_F(HarnessTest, FrameSizeSurvivesAResetAndSizesLayers) {
    harness.setFrameSize(1136, 640);
    // The reset must not bring back a default size, as a test may choose its frame size before
    // resetting the engine.
    et::resetAll();
    EXPECT_EQ(engine::Director::getInstance()->getWinSize(), engine::Size(1136, 640));

    engine::Layer* layer = engine::Layer::create();
    engine::LayerColor* shade = engine::LayerColor::create(engine::Color4B(1, 2, 3, 128));
    engine::LayerColor* bar = engine::LayerColor::create(engine::Color4B(0, 0, 0, 255), 960, 92);
    EXPECT_EQ(layer->getContentSize(), engine::Size(1136, 640));
    EXPECT_TRUE(layer->isIgnoreAnchorPointForPosition());
    EXPECT_EQ(layer->getAnchorPoint(), Point(0.5f, 0.5f));
    EXPECT_EQ(shade->getContentSize(), engine::Size(1136, 640));
    EXPECT_EQ(shade->getColor4B(), engine::Color4B(1, 2, 3, 128));
    // An explicit size wins over the window's, which the layers made without one take.
    EXPECT_EQ(bar->getContentSize(), engine::Size(960, 92));
}

TEST_F(HarnessTest, PlainTouchLayerClaimsAndSwallowsEverything) {
    engine::Scene* scene = runScene();
    Journal journal;
    scene->addChild(TouchProbe::create(&journal, "below", true, false));
    engine::Layer* cover = engine::Layer::create();
    cover->setTouchEnabled(true);
    // Added last, the cover lies above the probe and is offered the touch first. A plain layer
    // with touches enabled keeps it, so nothing gets through to the journal.
    scene->addChild(cover);

    et::tap(Point(1, 1));

    EXPECT_TRUE(journal.empty());
}

TEST_F(HarnessTest, DragMovesInEqualStepsWithFramesBetween) {
    engine::Scene* scene = runScene();
    Journal journal;
    TouchProbe* probe = TouchProbe::create(&journal, "p", true, true);
    std::vector<Point> seen;
    probe->onMoved = [&seen](engine::Touch* t) { seen.push_back(t->getLocation()); };
    scene->addChild(probe);
    const auto framesBefore = engine::Director::getInstance()->getFrameCount();

    // Four moves split the way into steps of (10, 20), and two frames for each make the eight
    // counted below. The starting point is not reported as a move; the last move lands exactly on
    // the end point.
    et::drag(Point(0, 0), Point(40, 80), 4, 2);

    EXPECT_EQ(seen, (std::vector<Point>{Point(10, 20), Point(20, 40), Point(30, 60), Point(40, 80)}));
    EXPECT_EQ(engine::Director::getInstance()->getFrameCount() - framesBefore, 8u);
    EXPECT_EQ(journal.back(), "p:ended");
}

TEST_F(HarnessTest, TagPathsAndWorldCentres) {
    engine::Scene* scene = runScene();
    engine::Node* panel = engine::Node::create();
    panel->setPosition(100, 100);
    scene->addChild(panel, 0, 5);
    engine::Node* button = engine::Node::create();
    button->setContentSize(engine::Size(50, 50));
    button->setPosition(10, 20);
    panel->addChild(button, 0, 9);

    EXPECT_EQ(et::findByTagPath(scene, {5, 9}), button);
    EXPECT_EQ(et::findByTagPath(scene, {5, 8}), nullptr);
    // Tag 9 does exist, but under 5. Each tag is looked up among the children of the node before
    // it, so a wrong first tag finds nothing.
    EXPECT_EQ(et::findByTagPath(scene, {6, 9}), nullptr);
    // The offsets add up: the panel at (100, 100), the button at (10, 20) within it, and half its
    // size, (25, 25), give (135, 145).
    const Point centre = et::worldCentre(button);
    EXPECT_NEAR(centre.x, 135, 1e-3);
    EXPECT_NEAR(centre.y, 145, 1e-3);
}

TEST_F(HarnessTest, SceneSwitchesAreRecordedWithTheirKindAndFrame) {
    runScene();
    engine::Scene* second = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(second);
    et::step();
    // Starting the first scene is not counted as a switch; only the replacement is.
    ASSERT_EQ(et::sceneSwitches().size(), 1u);
    EXPECT_EQ(et::sceneSwitches()[0].scene.get(), second);
    engine::Scene* third = engine::Scene::create();
    engine::Director::getInstance()->replaceScene(
        engine::TransitionScene::create(engine::TransitionKind::SlideInLeft, 0.5f, third));
    et::steps(2);
    // Lets the half second of the transition run out, so that the third scene itself is the
    // running one at the end.
    et::advance(0.5);

    const auto& switches = et::sceneSwitches();
    ASSERT_EQ(switches.size(), 2u);
    // The replaced scene is gone by now; its class is still known.
    EXPECT_EQ(switches[0].scene.get(), nullptr);
    EXPECT_EQ(*switches[0].type, typeid(engine::Scene));
    EXPECT_FALSE(switches[0].transition);
    EXPECT_EQ(switches[0].frame, 1u);
    // The entry names the scene being switched to, not the transition that wraps it.
    EXPECT_EQ(switches[1].scene.get(), third);
    EXPECT_TRUE(switches[1].transition);
    EXPECT_EQ(switches[1].kind, engine::TransitionKind::SlideInLeft);
    // The switch is noted in the frame in which the transition starts, not in the one in which it
    // ends.
    EXPECT_EQ(switches[1].frame, 2u);
    EXPECT_EQ(engine::Director::getInstance()->getRunningScene(), third);
}

}  // namespace
