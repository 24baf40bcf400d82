/*
 * Pins the results of a set of free helper functions: random appear positions, counter texts,
 * number checks, node placement, sprite frames and pop-in animations. The helpers work on
 * engine-wide state, such as the random generator, the frame cache and the log, so the fixture
 * resets the engine before and after each test. Random draws are scripted or seeded, and
 * animations move only as far as the test advances the clock, which makes exact comparisons
 * possible. Failed frame lookups are checked through the captured log lines.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <string>

#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "base/GameRandom.h"
#include "widgets/KXCommon.h"

namespace {

class KXCommonTest : public ::testing::Test {
protected:
    void SetUp() override { engine::testing::resetAll(); }
    void TearDown() override { engine::testing::resetAll(); }

    // As a member it is built before SetUp() and destroyed after TearDown(), so both resets run
    // while it exists.
    engine::testing::Harness harness;
};

TEST_F(KXCommonTest, AppearPositionsDrawInAFixedOrderAndStayOnTheirEdgeOrRectangle) {
    struct Case {
        unsigned kind;
        engine::Rect rect;
        std::vector<long> scripted;
        float x, y;
        std::uint64_t draws;
    };
    // A scripted value is reduced modulo the range and 1 is added: for kind 2, 1919 % 960 + 1
    // gives 960. Kind 5 spends a first draw on the edge, 2 % 4 + 1 = 3, and a second on the place
    // along it. Kind 6 adds such an offset to the origin, 200 + 49 % 50 + 1 = 250. Kinds 0 and 7
    // give (0, 0) without drawing.
    const Case cases[] = {
        {1, {}, {0}, 1, 640, 1},
        {1, {}, {959}, 960, 640, 1},
        {2, {}, {1919}, 960, 0, 1},
        {3, {}, {640}, 0, 1, 1},
        {4, {}, {639}, 960, 640, 1},
        {5, {}, {2, 99}, 0, 100, 2},                // edge 3, the left one
        {6, {100, 200, 0, 50}, {49}, 100, 250, 1},  // no draw for a width of 0
        {6, {100, 200, 0, 0}, {}, 100, 200, 0},
        {6, {10, 20, 30.9f, -5}, {29}, 40, 20, 1},  // 30.9 counts as 30, a negative height as 0
        {6, {10, 20, 0.5f, 3}, {0}, 10, 21, 1},
        {0, {5, 5, 5, 5}, {}, 0, 0, 0},
        {7, {5, 5, 5, 5}, {}, 0, 0, 0},
    };
    for (const Case& c : cases) {
        engine::Rand48& random = gameRandom();
        // The reset comes before the queueing, so that drawCount() covers this case's draws alone.
        random.reset();
        random.queueScripted(c.scripted);
        const engine::Point p = GetAppearPosition(st_Appear_Info(c.kind, c.rect));
        EXPECT_EQ(p.x, c.x) << c.kind;
        EXPECT_EQ(p.y, c.y) << c.kind;
        EXPECT_EQ(random.drawCount(), c.draws) << c.kind;
    }

    gameRandom().srand48(7);
    for (int i = 0; i < 200; ++i) {
        const engine::Point p = GetAppearPosition(st_Appear_Info(5, {}));
        const bool onEdge =
            (p.y == 640 || p.y == 0) ? p.x >= 1 && p.x <= 960 : (p.x == 0 || p.x == 960) && p.y >= 1 && p.y <= 640;
        EXPECT_TRUE(onEdge) << p.x << "," << p.y;
    }
}

TEST_F(KXCommonTest, CounterTextsAndNumberChecks) {
    EXPECT_EQ(ShowOverflowData(0), "0");
    EXPECT_EQ(ShowOverflowData(999999), "999999");
    EXPECT_EQ(ShowOverflowData(1000000), "1.00m");
    EXPECT_EQ(ShowOverflowData(1234567), "1.23m");
    EXPECT_EQ(ShowOverflowData(12345678), "12.35m");
    // 1005000 / 1000000 is 1.005, which binary floating point holds as slightly less, so two
    // decimals give 1.00 and not 1.01.
    EXPECT_EQ(ShowOverflowData(1005000), "1.00m");
    EXPECT_EQ(ShowOverflowData(4294967295u), "4294.97m");

    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Infinity passes as a number and only fails the finite check; NaN fails both.
    EXPECT_TRUE(IsNumber(inf));
    EXPECT_FALSE(IsNumber(nan));
    EXPECT_TRUE(IsFiniteNumber(DBL_MAX));
    EXPECT_TRUE(IsFiniteNumber(-DBL_MAX));
    EXPECT_FALSE(IsFiniteNumber(inf));
    EXPECT_FALSE(IsFiniteNumber(-inf));
    EXPECT_FALSE(IsFiniteNumber(nan));
}

TEST_F(KXCommonTest, PlacementAndVisibilityWalkTheParents) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->setContentSize({300, 120});
    parent->addChild(child);
    child->setAnchorPoint({0, 0});
    // The child's position becomes half the parent's size, 300 / 2 and 120 / 2. The anchor is left
    // alone, so with an anchor of (0, 0) it is the child's corner that lands on the centre.
    CenterNodeInParent(child);
    EXPECT_EQ(child->getPosition().x, 150);
    EXPECT_EQ(child->getPosition().y, 60);
    EXPECT_EQ(child->getAnchorPoint().x, 0);
    CenterNodeInParent(parent);  // no parent: nothing happens
    CenterNodeInParent(nullptr);
    EXPECT_EQ(parent->getPosition().x, 0);

    EXPECT_TRUE(isReallyVisible(child));
    parent->setVisible(false);
    EXPECT_FALSE(isReallyVisible(child));
    EXPECT_TRUE(child->isVisible());
}

TEST_F(KXCommonTest, FrameHelpersLogMissesAndLeaveTheSpriteAlone) {
    engine::Sprite* sprite = engine::Sprite::create();
    engine::SpriteFrame* whole = GetSpriteFrameWithTexName("Image/PlayLogo.png");
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getRect().origin.x, 0);
    EXPECT_EQ(whole->getRect().size.width, 512);
    EXPECT_EQ(whole->getRect().size.height, 256);
    SetSpriteDisplayFrameWithTexName(sprite, "Image/PlayLogo.png");
    ASSERT_NE(sprite->displayFrame(), nullptr);
    EXPECT_EQ(sprite->displayFrame()->getRect().size.width, 512);

    engine::clearCapturedLines();
    // Kept to prove that a failed lookup leaves the very same frame object in place, not just an
    // equal one.
    const engine::SpriteFrame* shown = sprite->displayFrame();
    EXPECT_EQ(GetSpriteFrame("NoSuchFrame.png"), nullptr);
    SetSpriteDisplayFrame(sprite, "NoSuchFrame.png");
    SetSpriteDisplayFrameWithTexName(sprite, "Image/NoSuchImage.png");
    SetSpriteDisplayFrame(nullptr, "NoSuchFrame.png");
    EXPECT_EQ(sprite->displayFrame(), shown);
    EXPECT_TRUE(engine::hasLoggedLine("Invalid GetSpriteFrame frameName: NoSuchFrame.png"));
    EXPECT_TRUE(engine::hasLoggedLine("Invalid GetSpriteFrameWithTexName texName: Image/NoSuchImage.png"));
}

TEST_F(KXCommonTest, NumberedFrameAnimationsKeepTheOrderAndSkipMissingFrames) {
    engine::Texture2D* texture = engine::Texture2D::createWithImage("Image/Test.png", {64, 64});
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    for (int i = 4; i <= 7; ++i) {
        // Each frame's x origin is its own number, so the rectangles read back below tell which
        // frame landed where.
        cache->addSpriteFrame(engine::SpriteFrame::createWithTexture(texture, {float(i), 0, 8, 8}),
                              "Finger_" + std::to_string(i) + ".png");
    }
    engine::Animation* animation = createWithSpriteFrameNameFromStartIndex("Finger_", 5, 3, 0.5f);
    ASSERT_EQ(animation->getFrames().size(), 3u);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(animation->getFrames().at(i)->getRect().origin.x, 5.0f + i);
    }
    EXPECT_EQ(animation->getDelayPerUnit(), 0.5f);
    // Asks for frames 6 to 9, of which only 6 and 7 are in the cache. Missing ones are left out,
    // and even with no frames at all the result is an empty animation, not null.
    EXPECT_EQ(createWithSpriteFrameNameFromStartIndex("Finger_", 6, 4, 0.1f)->getFrames().size(), 2u);
    EXPECT_EQ(createWithSpriteFrameName("Finger_", 0, 0.1f)->getFrames().size(), 0u);
}

TEST_F(KXCommonTest, PopInAnimationsRunOnTheEngineClock) {
    engine::Scene* scene = engine::Scene::create();
    engine::Director::getInstance()->runWithScene(scene);
    engine::Node* bounce = engine::Node::create();
    engine::Node* delayed = engine::Node::create();
    engine::Node* untouched = engine::Node::create();
    scene->addChild(bounce);
    scene->addChild(delayed);
    scene->addChild(untouched);
    untouched->setScale(0.7f);
    engine::testing::step(0);

    // Kind 0 starts at 0.1, overshoots to 1.1 after 0.25 s and has settled at 1.0 by 0.70 s. Kind
    // 2 waits at 0.01 past the first check and ends at 1.0 too. Kind 3 starts no action, so the
    // scale of 0.7 stays.
    SetLayerAction(bounce, 0);
    SetLayerAction(delayed, 2);
    SetLayerAction(untouched, 3);
    SetLayerAction(nullptr, 0);
    EXPECT_FLOAT_EQ(bounce->getScale(), 0.1f);
    EXPECT_FLOAT_EQ(delayed->getScale(), 0.01f);
    engine::testing::advance(0.25, 0.05);
    EXPECT_NEAR(bounce->getScale(), 1.1f, 1e-4f);
    EXPECT_NEAR(delayed->getScale(), 0.01f, 1e-4f);
    engine::testing::advance(0.45, 0.05);
    EXPECT_FLOAT_EQ(bounce->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(delayed->getScale(), 1.0f);
    EXPECT_FLOAT_EQ(untouched->getScale(), 0.7f);
    EXPECT_EQ(untouched->getNumberOfRunningActions(), 0u);
}

}  // namespace
