/*
 * Exercises the engine's image, frame and animation caches and the sprites, batches and actions
 * that draw on them. A SpriteTest case starts from a reset engine with one sprite sheet loaded and
 * the log emptied, so the lines it looks for come from its own calls. Sprites that run actions are
 * put on the fixture's scene, and the test itself steps the clock between checks. The last suite
 * loads its own sheets on the bare fixture and checks that a reset frees all of it.
 */
#include <string>
#include <vector>

#include "VisualFixture.h"
#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/AnimationCache.h"
#include "engine/FlipX.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/testing/SceneDump.h"

namespace {

using namespace engine;

class SpriteTest : public VisualTest {
protected:
    // The base runs first because its reset would drop the sheet if it came after the load. The
    // log is cleared last, so a line written while loading cannot satisfy a later hasLoggedLine.
    void SetUp() override {
        VisualTest::SetUp();
        ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/Resources_1.plist"));
        engine::clearCapturedLines();
    }

    static std::string shownFrame(const Sprite* sprite) {
        return sprite->displayFrame() != nullptr ? sprite->displayFrame()->getName() : std::string();
    }
};

TEST_F(SpriteTest, ImagesAreLoadedOnceAndAMissingOneIsRefused) {
    TextureCache* cache = TextureCache::getInstance();
    Texture2D* logo = cache->addImage("Image/PlayLogo.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(cache->addImage("Image/PlayLogo.png"), logo);
    Sprite* border = Sprite::create("Image/Frame_2.png");
    ASSERT_NE(border, nullptr);
    EXPECT_EQ(border->getContentSize(), Size(200, 640));

    EXPECT_EQ(cache->addImage("Image/NoSuch.png"), nullptr);
    EXPECT_EQ(Sprite::create("Image/NoSuch.png"), nullptr);
    EXPECT_TRUE(hasLoggedLine("[engine] missing image Image/NoSuch.png"));
    EXPECT_TRUE(missRecorded("image", "Image/NoSuch.png"));
}

TEST_F(SpriteTest, AMissingFrameIsNullLoggedAndRecorded) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    ASSERT_NE(frames->spriteFrameByName("OK.png"), nullptr);
    // Taking the frame out while its sheet stays loaded makes a known name miss. The lookup above
    // proves that the name was there; without it the null below would show little.
    frames->removeSpriteFrameByName("OK.png");

    EXPECT_EQ(frames->spriteFrameByName("OK.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("OK.png"), nullptr);
    EXPECT_TRUE(hasLoggedLine("[engine] missing frame OK.png"));
    EXPECT_TRUE(missRecorded("frame", "OK.png"));
    // Loading the sheet again does not bring back a frame a test removed.
    EXPECT_TRUE(frames->addSpriteFramesWithFile("Image/Resources_1.plist"));
    EXPECT_FALSE(frames->hasSpriteFrame("OK.png"));
}

TEST_F(SpriteTest, AMissingSheetIsRefused) {
    EXPECT_FALSE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/Resources_99.plist"));
    EXPECT_TRUE(hasLoggedLine("[engine] cannot read resource description Image/Resources_99.plist"));
    EXPECT_TRUE(missRecorded("sheet", "Image/Resources_99.plist"));
}

TEST_F(SpriteTest, BoundingBoxFollowsFrameSizeScaleAndRotation) {
    struct Case {
        const char* frame;
        float scale;
        float rotation;
        Rect box;
    };
    // The boxes follow from a sprite centred on (100, 100). OK.png is 150 x 80, so its corner is
    // (100 - 75, 100 - 40) = (25, 60); scale 2 doubles the size and moves the corner to (-50, 20);
    // a quarter turn then swaps width and height. For Finger_1.png width and height add up to 128:
    // halved to 64 and multiplied by cos 45, about 0.7071, they give a side of 45.255, half of
    // which is 22.627.
    const Case cases[] = {
        {"OK.png", 1.0f, 0.0f, Rect(25, 60, 150, 80)},
        {"OK.png", 2.0f, 0.0f, Rect(-50, 20, 300, 160)},
        {"OK.png", 2.0f, 90.0f, Rect(20, -50, 160, 300)},
        {"Finger_1.png", 0.5f, 45.0f, Rect(100 - 22.627f, 100 - 22.627f, 45.255f, 45.255f)},
    };
    for (const Case& c : cases) {
        Sprite* sprite = Sprite::createWithSpriteFrameName(c.frame);
        ASSERT_NE(sprite, nullptr);
        sprite->setPosition(100, 100);
        sprite->setScale(c.scale);
        sprite->setRotation(c.rotation);
        const Rect box = sprite->getBoundingBox();
        EXPECT_NEAR(box.origin.x, c.box.origin.x, 1e-3) << c.frame << " " << c.scale << " " << c.rotation;
        EXPECT_NEAR(box.origin.y, c.box.origin.y, 1e-3) << c.frame << " " << c.scale << " " << c.rotation;
        EXPECT_NEAR(box.size.width, c.box.size.width, 1e-3) << c.frame << " " << c.scale << " " << c.rotation;
        EXPECT_NEAR(box.size.height, c.box.size.height, 1e-3) << c.frame << " " << c.scale << " " << c.rotation;
    }
}

TEST_F(SpriteTest, DisplayFrameSetsTheContentSizeAndFlipsLeaveGeometryAlone) {
    Sprite* sprite = Sprite::create();
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    EXPECT_EQ(sprite->displayFrame(), nullptr);

    SpriteFrame* ok = SpriteFrameCache::getInstance()->spriteFrameByName("OK.png");
    sprite->setDisplayFrame(ok);
    EXPECT_TRUE(sprite->isFrameDisplayed(ok));
    EXPECT_EQ(sprite->getContentSize(), Size(150, 80));
    // Null is ignored rather than clearing the picture: the sprite keeps the frame it had.
    sprite->setDisplayFrame(nullptr);
    EXPECT_TRUE(sprite->isFrameDisplayed(ok));

    sprite->setPosition(10, 20);
    const Rect before = sprite->getBoundingBox();
    sprite->setFlipX(true);
    sprite->setFlipY(true);
    EXPECT_TRUE(sprite->isFlipX());
    EXPECT_TRUE(sprite->isFlipY());
    EXPECT_EQ(sprite->getBoundingBox(), before);
}

TEST_F(SpriteTest, BatchTakesOnlySpritesOfItsTexture) {
    SpriteBatch* batch = SpriteBatch::create("Image/Resources_1.png", 4);
    ASSERT_NE(batch, nullptr);
    // Four children are offered and two stay. Logo.png is loaded as a texture of its own and the
    // plain node has none, so both are turned away with a log line.
    batch->addChild(Sprite::createWithSpriteFrameName("OK.png"));
    batch->addChild(Sprite::createWithSpriteFrameName("Cancel.png"), 1, 7);
    batch->addChild(Sprite::create("Image/Logo.png"));
    batch->addChild(Node::create());
    ASSERT_EQ(batch->getChildrenCount(), 2u);
    EXPECT_TRUE(hasLoggedLine(
        "[engine] sprite batch of Image/Resources_1.png refuses a child that is not a sprite of its texture"));

    batch->removeChildAtIndex(0, true);
    // An index past the end is ignored. The removal before it has already shifted the children
    // down, leaving the one with tag 7 at index 0.
    batch->removeChildAtIndex(5, true);
    ASSERT_EQ(batch->getChildrenCount(), 1u);
    EXPECT_EQ(batch->getChildren()[0]->getTag(), 7);
    EXPECT_EQ(SpriteBatch::create("Image/NoSuch.png"), nullptr);
}

TEST_F(SpriteTest, NumberedAnimationAdvancesOnTheClockAndRestoresItsFrame) {
    Animation* animation = createNumberedAnimation("Finger_", 1, 2, 0.5f);
    ASSERT_EQ(animation->getFrames().size(), 2u);
    EXPECT_FLOAT_EQ(animation->getDuration(), 1.0f);
    animation->setRestoreOriginalFrame(true);

    Sprite* finger = Sprite::createWithSpriteFrameName("arrow.png");
    scene()->addChild(finger);
    finger->runAction(Animate::create(animation));

    // The checks fall at 0.4 s, 0.6 s and 1.1 s, clear of the changes at 0.5 s and 1.0 s, so
    // rounding in the summed steps cannot decide the result.
    const double dt = 0.1;
    engine::testing::steps(4, dt);
    EXPECT_EQ(shownFrame(finger), "Finger_1.png");
    engine::testing::steps(2, dt);
    EXPECT_EQ(shownFrame(finger), "Finger_2.png");
    EXPECT_EQ(finger->getNumberOfRunningActions(), 1u);
    engine::testing::steps(5, dt);
    EXPECT_EQ(finger->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(shownFrame(finger), "arrow.png");
}

TEST_F(SpriteTest, AnimationLoopsAndAnEmptyOneDoesNothing) {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // Two frames of 0.25 s played twice fill 1.0 s. The checks at 0.2, 0.45, 0.7 and 0.95 s each
    // fall in a different quarter, and no restore is asked for.
    Animation* looped = Animation::create(
        {frames->spriteFrameByName("Finger_1.png"), frames->spriteFrameByName("Finger_2.png")}, 0.25f, 2);
    Sprite* sprite = Sprite::createWithSpriteFrameName("arrow.png");
    scene()->addChild(sprite);
    sprite->runAction(Animate::create(looped));
    const char* expected[] = {"Finger_1.png", "Finger_2.png", "Finger_1.png", "Finger_2.png"};
    for (const char* frame : expected) {
        engine::testing::steps(2, 0.1);  // 0.2 s: inside the next quarter second
        EXPECT_EQ(shownFrame(sprite), frame);
        engine::testing::step(0.05);
    }
    EXPECT_EQ(shownFrame(sprite), "Finger_2.png");  // the last frame stays

    Sprite* other = Sprite::createWithSpriteFrameName("arrow.png");
    scene()->addChild(other);
    // An animation without frames has nothing to play: one step ends the action and leaves the
    // picture as it was.
    other->runAction(Animate::create(Animation::create()));
    engine::testing::step();
    EXPECT_EQ(shownFrame(other), "arrow.png");
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
}

TEST_F(SpriteTest, NumberedAnimationSkipsAMissingFrame) {
    SpriteFrameCache::getInstance()->removeSpriteFrameByName("Finger_2.png");
    Animation* animation = createNumberedAnimation("Finger_", 1, 2, 0.5f);
    // The name without a frame is dropped and the animation is shortened, not refused, so callers
    // cannot count on getting the number of frames they asked for.
    ASSERT_EQ(animation->getFrames().size(), 1u);
    EXPECT_EQ(animation->getFrames()[0]->getName(), "Finger_1.png");
    EXPECT_TRUE(hasLoggedLine("[engine] missing frame Finger_2.png"));
    // A range of 5, 0 gives an animation with no frames, not null, which is why the result can be
    // used directly.
    EXPECT_TRUE(createNumberedAnimation("Finger_", 5, 0, 0.5f)->getFrames().empty());
}

TEST_F(SpriteTest, AnimationCacheKeepsByNameAndRefusesAMiss) {
    AnimationCache* cache = AnimationCache::getInstance();
    Animation* animation = createNumberedAnimation("Finger_", 1, 2, 0.5f);
    cache->addAnimation(animation, "Finger_");
    EXPECT_EQ(cache->animationByName("Finger_"), animation);
    cache->removeAnimationByName("Finger_");
    EXPECT_EQ(cache->animationByName("Finger_"), nullptr);
    EXPECT_TRUE(hasLoggedLine("[engine] missing animation Finger_"));
    EXPECT_TRUE(missRecorded("animation", "Finger_"));
}

TEST_F(SpriteTest, FlipActionActsOnTheClock) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("OK.png");
    scene()->addChild(sprite);
    sprite->runAction(FlipX::create(true));
    // runAction only starts the action; the flip itself happens on the next step, even though it
    // takes no time.
    EXPECT_FALSE(sprite->isFlipX());
    engine::testing::step();
    EXPECT_TRUE(sprite->isFlipX());
}

TEST_F(SpriteTest, SceneDumpShowsKindFrameTagAndGeometry) {
    Sprite* sprite = Sprite::createWithSpriteFrameName("OK.png");
    sprite->setPosition(480, 320);
    scene()->addChild(sprite, 0, 5);
    Node* hidden = Node::create();
    hidden->setVisible(false);
    sprite->addChild(hidden);
    // Each level is indented by two spaces. A tag appears for the sprite, which was given 5, and
    // not for nodes left at the default. The invisible node is still listed, marked hidden, with a
    // position relative to its parent.
    EXPECT_EQ(engine::testing::dumpSceneTree(scene()),
              "Scene pos=(0, 0) size=(960 x 640)\n"
              "  Sprite \"OK.png\" tag=5 pos=(480, 320) size=(150 x 80)\n"
              "    Node hidden pos=(0, 0) size=(0 x 0)\n");
}

using SpriteResetTest = VisualTest;

TEST_F(SpriteResetTest, TheTestResetReleasesEveryCachedObject) {
    for (const char* sheet : {"Image/Resources_1.plist", "Image/Resources_4.plist", "Image/Resources_6.plist"}) {
        ASSERT_TRUE(engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheet));
    }
    engine::AnimationCache::getInstance()->addAnimation(engine::createNumberedAnimation("Fly_Death_9_", 1, 30, 0.1f),
                                                        "Fly_Death_9_");
    scene()->addChild(engine::Sprite::create("Image/LoadingBG.png"));
    engine::testing::step();
    // Guards the final check: zero after the reset means something only if many objects were alive
    // before it.
    ASSERT_GT(engine::Ref::liveCount(), 100u);
    // Objects obtained before this line may not be used after it, the fixture's scene included,
    // since no counted object survives. TearDown resets once more, so resetting an empty engine
    // has to work.
    engine::testing::resetAll();
    EXPECT_EQ(engine::Ref::liveCount(), 0u);
}

}  // namespace
