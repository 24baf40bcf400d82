/*
 * Runs three checks over six frame shapes: the design space that CKXResolution computes, the
 * frames that CKXScreenMask lays over the bands around the 960 by 640 layout area, and the touches
 * it lets through to the screen. The frame size is set in SetUp and has to be there before
 * CKXResolution::init, which derives the design size and offsets from it. Tests that need the mask
 * call showProbe, which runs a probe screen through CGameManager and leaves it in g_screen, where
 * its touches are counted.
 */
#include "FrameTestSupport.h"

#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/testing/Harness.h"
#include "frame/CGameManager.h"
#include "widgets/CKXResolution.h"
#include "widgets/CKXScreenMask.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using engine::Point;
using frame_test::ProbeScreen;

// Written by makeProbe, a free function with no access to the fixture. The pointer does not own
// the screen, and SetUp clears it so one shape cannot use the screen of the last.
ProbeScreen* g_screen = nullptr;

engine::Layer* makeProbe() {
    g_screen = ProbeScreen::create();
    return g_screen;
}

// A frame size and the design size and offsets expected from it. Each offset is half of what the
// design space has beyond 960 by 640.
struct Shape {
    const char* name;
    float width;
    float height;
    float designWidth;
    float designHeight;
    float offsetX;
    float offsetY;
};

// Shows a shape by its name in test lists and failure messages.
void PrintTo(const Shape& shape, std::ostream* out) {
    *out << shape.name;
}

// Wide frames keep the height at 640: 1280 by 720 gives a width of 640 * 1280 / 720 = 1137.78 and
// an offset of (1137.78 - 960) / 2 = 88.89. Narrow ones keep the width at 960: 1024 by 768 gives a
// height of 960 * 768 / 1024 = 720 and an offset of 40.
const Shape kShapes[] = {
    {"3:2", 960, 640, 960, 640, 0, 0},
    {"3:2 large", 1440, 960, 960, 640, 0, 0},
    {"16:9", 1280, 720, 1137.7778f, 640, 88.8889f, 0},
    {"4:3", 1024, 768, 960, 720, 0, 40},
    {"4:3 large", 2048, 1536, 960, 720, 0, 40},
    {"20:9", 2400, 1080, 1422.2222f, 640, 231.1111f, 0},
};

class ScreenAdapterTest : public ::testing::TestWithParam<Shape> {
protected:
    void SetUp() override {
        engine::testing::resetAll();
        harness_.setFrameSize(GetParam().width, GetParam().height);
        g_screen = nullptr;
    }
    void TearDown() override { engine::testing::resetAll(); }

    // Adapts the design space and shows a probe screen with the overlay and mask.
    CKXScreenMask* showProbe() {
        // EXPECT, not ASSERT, because ASSERT needs a function that returns void.
        EXPECT_TRUE(CKXResolution::Instance()->init());
        CGameManager* manager = CGameManager::Instance();
        manager->setSceneCreator(E_SCENE_LOGIN, &makeProbe);
        manager->runScene(E_SCENE_LOGIN, E_TRANSITION_CROSS_FADE);
        // No step is needed: the first scene starts at once, without its cross-fade.
        auto masks = frame_test::childrenOf<CKXScreenMask>(engine::Director::getInstance()->getRunningScene());
        // Null unless there is exactly one mask, so callers must check the result before using it.
        return masks.size() == 1 ? masks.front() : nullptr;
    }

    engine::testing::Harness harness_;
};

TEST_P(ScreenAdapterTest, DesignSpaceTakesTheScreensAspectAndCentresTheLayoutArea) {
    const Shape& shape = GetParam();
    ASSERT_TRUE(CKXResolution::Instance()->init());
    const CKXResolution* resolution = CKXResolution::Instance();
    EXPECT_NEAR(resolution->getDesignWidth(), shape.designWidth, 1e-3);
    EXPECT_NEAR(resolution->getDesignHeight(), shape.designHeight, 1e-3);
    EXPECT_NEAR(resolution->getOffsetX(), shape.offsetX, 1e-3);
    EXPECT_NEAR(resolution->getOffsetY(), shape.offsetY, 1e-3);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    EXPECT_NEAR(window.width, shape.designWidth, 1e-3);
    EXPECT_NEAR(window.height, shape.designHeight, 1e-3);
    // Stays 1 even for the large frames: the size difference is left to the design resolution.
    EXPECT_FLOAT_EQ(engine::Director::getInstance()->getContentScaleFactor(), 1.0f);
    EXPECT_TRUE(engine::Director::getInstance()->getOpenGLView()->hasDesignResolution());
}

TEST_P(ScreenAdapterTest, MaskCoversTheBandsWithFramesThatMeetTheLayoutArea) {
    const Shape& shape = GetParam();
    CKXScreenMask* mask = showProbe();
    ASSERT_NE(mask, nullptr);
    const auto frames = frame_test::childrenOf<engine::Sprite>(mask);
    // A 3:2 frame has no bands, so the mask must be empty and the rest does not apply.
    if (shape.offsetX == 0 && shape.offsetY == 0) {
        EXPECT_TRUE(frames.empty());
        return;
    }
    ASSERT_EQ(frames.size(), 2u);
    // In the table at most one offset is above zero, so this one flag picks the picture, the axis
    // and the flip.
    const bool wide = shape.offsetX > 0;
    const std::string picture = wide ? "Image/Frame_2.png" : "Image/Frame_1.png";
    for (const engine::Sprite* frame : frames) {
        EXPECT_EQ(frame->getTexture()->getPath(), picture);
        EXPECT_EQ(frame->getAnchorPoint(), Point(0, 0));
    }
    // Left band then right band; upper band then lower band. The outer one of each pair is flipped.
    const Point first = wide ? Point(shape.offsetX - 200, 0) : Point(0, shape.offsetY + 640);
    // For 16:9 the frames start at x -111.11 and 1048.89, for 4:3 at y 680 and -160. The anchor is
    // the lower left corner, so a frame 200 across that starts 200 before the area ends on its
    // edge.
    const Point second = wide ? Point(shape.offsetX + 960, 0) : Point(0, shape.offsetY - 200);
    EXPECT_NEAR(frames[0]->getPositionX(), first.x, 1e-3);
    EXPECT_NEAR(frames[0]->getPositionY(), first.y, 1e-3);
    EXPECT_NEAR(frames[1]->getPositionX(), second.x, 1e-3);
    EXPECT_NEAR(frames[1]->getPositionY(), second.y, 1e-3);
    // Wide shapes flip the left frame in X, tall ones the lower frame in Y; the other frame of the
    // pair stays as it is.
    EXPECT_EQ(frames[0]->isFlipX(), wide);
    EXPECT_FALSE(frames[1]->isFlipX());
    EXPECT_FALSE(frames[0]->isFlipY());
    EXPECT_EQ(frames[1]->isFlipY(), !wide);
}

TEST_P(ScreenAdapterTest, MaskSwallowsTouchesOutsideTheLayoutAreaOnly) {
    ASSERT_NE(showProbe(), nullptr);
    ASSERT_NE(g_screen, nullptr);
    const float left = CKXResolution::Instance()->getOffsetX();
    const float bottom = CKXResolution::Instance()->getOffsetY();
    struct Case {
        Point point;
        bool reachesScreen;
    };
    std::vector<Case> cases = {
        {{left + 480, bottom + 320}, true},
        {{left + 1, bottom + 1}, true},
        {{left + 959, bottom + 639}, true},
        // The area's own edges belong to the mask: its test is strict.
        {{left, bottom + 320}, false},
        {{left + 960, bottom + 320}, false},
        {{left + 480, bottom}, false},
        {{left + 480, bottom + 640}, false},
    };
    // Bands exist only on the axis with an offset, so these points, in the middle of each band,
    // are added only there. For 16:9 they lie at x 44.44 and 1093.33.
    if (left > 0) {
        cases.push_back({{left * 0.5f, 300}, false});
        cases.push_back({{left + 960 + left * 0.5f, 300}, false});
    }
    if (bottom > 0) {
        cases.push_back({{480, bottom * 0.5f}, false});
        cases.push_back({{480, bottom + 640 + bottom * 0.5f}, false});
    }
    for (const Case& c : cases) {
        // Touches add up over the cases, so each case compares with the count just before its own
        // tap.
        const int before = g_screen->touches;
        engine::testing::tap(c.point);
        EXPECT_EQ(g_screen->touches - before, c.reachesScreen ? 1 : 0)
            << "touch at (" << c.point.x << ", " << c.point.y << ")";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenAdapterTest, ::testing::ValuesIn(kShapes),
                         [](const ::testing::TestParamInfo<Shape>& shape) {
                             // Test names may hold only letters, digits and underscores, so "3:2
                             // large" becomes "3_2_large". The shape names must still differ after
                             // this.
                             std::string name = shape.param.name;
                             for (char& c : name) {
                                 if (c == ':' || c == ' ') {
                                     c = '_';
                                 }
                             }
                             return name;
                         });

}  // namespace
