/*
 * Checks how text labels, a progress timer and a slider derive their sizes and values. The tests
 * build a widget through its factory, change it through setters and read the result back, with
 * refused input giving a null pointer or leaving the old value in place. The animated cases attach
 * the timer to the fixture's scene and advance the test clock by hand, so the expected percentages
 * follow from the elapsed time.
 */
#include "VisualFixture.h"
#include "engine/BitmapLabel.h"
#include "engine/LabelTTF.h"
#include "engine/ProgressFromTo.h"
#include "engine/ProgressTimer.h"
#include "engine/ProgressTo.h"
#include "engine/Slider.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

namespace {

using namespace engine;

using LabelProgressTest = VisualTest;

TEST_F(LabelProgressTest, LabelSizeFollowsTheLongestLineOrTheBox) {
    struct Case {
        const char* text;
        float fontSize;
        Size dimensions;
        Size expected;
    };
    // Width is 0.6 of the font size per code point of the longest line, so "100" at 40 gives 3 *
    // 24 = 72. Height is one font size per line, and a trailing newline opens another line:
    // "ab\nabcd\n" counts three. A given box replaces the measured size.
    const Case cases[] = {
        {"100", 40, {}, {72, 40}},
        {"v2.0", 30, {}, {72, 30}},
        {"ab\nabcd\n", 10, {}, {24, 30}},
        {"点击继续", 48, {}, {115.2f, 48}},  // four code points, twelve bytes
        {"", 40, {}, {0, 0}},
        {"resume", 40, {920, 100}, {920, 100}},
    };
    for (const Case& c : cases) {
        LabelTTF* label = LabelTTF::create(c.text, "ArialRoundedMTBold", c.fontSize, c.dimensions,
                                           TextHAlignment::Center, TextVAlignment::Center);
        ASSERT_NE(label, nullptr) << c.text;
        EXPECT_NEAR(label->getContentSize().width, c.expected.width, 1e-3) << c.text;
        EXPECT_NEAR(label->getContentSize().height, c.expected.height, 1e-3) << c.text;
    }
}

TEST_F(LabelProgressTest, LabelSettersResizeAndABadSizeIsRefused) {
    EXPECT_EQ(LabelTTF::create("x", "Georgia", 0), nullptr);
    EXPECT_EQ(LabelTTF::create("x", "Georgia", -3), nullptr);

    LabelTTF* label = LabelTTF::create("ab", "Georgia", 20);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getAnchorPoint(), Point(0.5f, 0.5f));
    label->setString("abcd");
    EXPECT_EQ(label->getString(), "abcd");
    EXPECT_NEAR(label->getContentSize().width, 48, 1e-3);
    label->setFontSize(10);
    EXPECT_NEAR(label->getContentSize().width, 24, 1e-3);
    // A size of zero is ignored rather than stored, so the 10 set before stays.
    label->setFontSize(0);
    EXPECT_FLOAT_EQ(label->getFontSize(), 10);
    label->setDimensions(Size(300, 50));
    label->setString("a much longer text than the box");
    EXPECT_EQ(label->getContentSize(), Size(300, 50));
    // An empty box hands sizing back to the text, which is one line of height 10.
    label->setDimensions(Size());
    EXPECT_NEAR(label->getContentSize().height, 10, 1e-3);
    label->setHorizontalAlignment(TextHAlignment::Right);
    label->setVerticalAlignment(TextVAlignment::Bottom);
    label->setColor(Color3B(250, 215, 0));
    EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::Right);
    EXPECT_EQ(label->getVerticalAlignment(), TextVAlignment::Bottom);
    EXPECT_EQ(label->getColor(), Color3B(250, 215, 0));
}

TEST_F(LabelProgressTest, BitmapLabelNeedsAListedFontAndSizesByItsLineHeight) {
    BitmapLabel* label = BitmapLabel::create("Score+ 0", "Image/futura-48.fnt");
    ASSERT_NE(label, nullptr);
    // The eight characters include the space, and 58 is the line height listed for this font: 0.6
    // * 58 * 8 = 278.4.
    EXPECT_NEAR(label->getContentSize().width, 0.6f * 58 * 8, 1e-3);
    EXPECT_NEAR(label->getContentSize().height, 58, 1e-3);
    label->setString("Miss\n!");
    EXPECT_NEAR(label->getContentSize().height, 116, 1e-3);

    EXPECT_EQ(BitmapLabel::create("Miss", "Image/no-such.fnt"), nullptr);
    EXPECT_TRUE(hasLoggedLine("[engine] missing font Image/no-such.fnt"));
    EXPECT_TRUE(missRecorded("font", "Image/no-such.fnt"));
}

TEST_F(LabelProgressTest, ProgressTimerRecordsItsSettingsAndClampsThePercentage) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("Image/Logo.png"));
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(ProgressTimer::create(nullptr), nullptr);
    EXPECT_EQ(bar->getType(), ProgressTimerType::Radial);
    EXPECT_EQ(bar->getContentSize(), bar->getSprite()->getContentSize());
    bar->setType(ProgressTimerType::Bar);
    bar->setMidpoint(Point(0, 0));
    bar->setBarChangeRate(Point(1, 0));
    bar->setReverseDirection(true);
    EXPECT_EQ(bar->getType(), ProgressTimerType::Bar);
    EXPECT_EQ(bar->getMidpoint(), Point(0, 0));
    EXPECT_EQ(bar->getBarChangeRate(), Point(1, 0));
    EXPECT_TRUE(bar->isReverseDirection());

    // Values outside 0 to 100 are pulled to the nearer end, and both ends are themselves accepted.
    const std::pair<float, float> cases[] = {{59, 59}, {-5, 0}, {100, 100}, {140, 100}, {0, 0}};
    for (const auto& [given, kept] : cases) {
        bar->setPercentage(given);
        EXPECT_FLOAT_EQ(bar->getPercentage(), kept) << given;
    }
}

TEST_F(LabelProgressTest, ProgressActionsMoveThePercentageOnTheClock) {
    ProgressTimer* bar = ProgressTimer::create(Sprite::create("Image/Logo.png"));
    scene()->addChild(bar);
    bar->setPercentage(20);
    // The action interpolates towards the raw 120 and the timer clamps what it is given. Half way
    // is therefore 20 + 0.5 * 100 = 70, where a target clamped beforehand would give 60.
    bar->runAction(ProgressTo::create(1.0f, 120));
    engine::testing::steps(5, 0.1);
    EXPECT_NEAR(bar->getPercentage(), 70, 1e-3);
    // Six more steps bring the total to 1.1 s, past the end, so rounding in the summed 0.1 steps
    // cannot leave the action unfinished.
    engine::testing::steps(6, 0.1);
    EXPECT_FLOAT_EQ(bar->getPercentage(), 100);  // the target is clamped too

    // The start value is explicit here, so the 100 left by the previous action has no effect: half
    // way from 80 to 30 is 55.
    bar->runAction(ProgressFromTo::create(0.5f, 80, 30));
    engine::testing::step(0.25);
    EXPECT_NEAR(bar->getPercentage(), 55, 1e-3);
    engine::testing::step(0.25);
    EXPECT_NEAR(bar->getPercentage(), 30, 1e-3);
}

TEST_F(LabelProgressTest, SliderClampsItsValueAndMovesItsThumb) {
    // The slider looks its sprites up by frame name, so the sheet has to be loaded first.
    ASSERT_TRUE(SpriteFrameCache::getInstance()->addSpriteFramesWithFile("Image/Resources_2.plist"));
    Slider* slider = Slider::createWithSpriteFrameNames("SkillSlotBG.png", "ItemSlotBG.png", "Icon_Skill_1.png");
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->getContentSize(), Size(900, 140));
    slider->setMinimumValue(1);
    slider->setMaximumValue(301);
    // The order matters: the last entry leaves the value at 76, and the thumb check below depends
    // on it. (76 - 1) / (301 - 1) = 0.25 of the 900 width puts the thumb at 225.
    const std::pair<float, float> cases[] = {{151, 151}, {0, 1}, {400, 301}, {76, 76}};
    for (const auto& [given, kept] : cases) {
        slider->setValue(given);
        EXPECT_FLOAT_EQ(slider->getValue(), kept) << given;
    }
    EXPECT_NEAR(slider->getThumbSprite()->getPositionX(), 900 * 0.25f, 1e-3);
    // Lowering the maximum below the current 76 pulls the value down at once, without another
    // setValue.
    slider->setMaximumValue(50);
    EXPECT_FLOAT_EQ(slider->getValue(), 50);
    EXPECT_EQ(Slider::createWithSpriteFrameNames("SkillSlotBG.png", "NoSuch.png", "Icon_Skill_1.png"), nullptr);
}

}  // namespace
