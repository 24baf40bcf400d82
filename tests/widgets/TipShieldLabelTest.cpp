// The shadowed label, the rolling screen tip and the modal shield.

#include "WidgetTestKit.h"

#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXShield.h"
#include "widgets/CKXTip.h"

namespace {

using engine::Point;
using engine::Rect;
using widget_test::makePad;
using widget_test::WidgetTest;
namespace input = engine::testing;

// --- label

TEST(KXLabelTTFTest, ShadowLiesOneTwentiethOfTheCreationSizeBelowTheText) {
    // The shadow offset is fixed at creation: 40 / 20 = 2. Raising the font size to 60 resizes
    // both texts but does not move the shadow to 3.
    CKXLabelTTF* label = CKXLabelTTF::create("ok", "ArialRoundedMTBold", 40.0f);
    ASSERT_NE(label, nullptr);
    label->setFontSize(60.0f);
    EXPECT_FLOAT_EQ(label->getFrontLabel()->getPositionY() - label->getBackLabel()->getPositionY(), 2.0f);
    EXPECT_FLOAT_EQ(label->getBackLabel()->getFontSize(), 60.0f);
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));
    // The label tests use no fixture, so each resets the engine itself, as its last step because
    // the labels are not to be used afterwards.
    engine::testing::resetAll();
}

TEST(KXLabelTTFTest, SchemesAboveEightLookLikeEight) {
    CKXLabelTTF* eight = CKXLabelTTF::create("a", "ArialRoundedMTBold", 40.0f);
    CKXLabelTTF* nine = CKXLabelTTF::create("a", "ArialRoundedMTBold", 40.0f);
    SetKXLabelTTFColor(eight, 8);
    SetKXLabelTTFColor(nine, 9);
    SetKXLabelTTFColor(nullptr, 1);
    // The front colour is checked against fixed numbers, so a change that alters schemes 8 and 9
    // alike is still noticed.
    EXPECT_EQ(nine->getFrontLabel()->getColor(), engine::Color3B(250, 215, 0));
    EXPECT_EQ(nine->getBackLabel()->getColor(), eight->getBackLabel()->getColor());
    engine::testing::resetAll();
}

TEST(KXLabelTTFTest, LabelThatCannotBeMadeIsNullWithAnErrorLine) {
    engine::clearCapturedLines();
    EXPECT_EQ(CKXLabelTTF::create("a", "ArialRoundedMTBold", 0.0f), nullptr);
    // Stops the test if nothing was printed, since back() on an empty list is undefined.
    ASSERT_FALSE(engine::stdoutLines().empty());
    EXPECT_EQ(engine::stdoutLines().back(), "[Error][CKXLabelTTF::init]");
    engine::testing::resetAll();
}

// --- tip

class KXTipTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        m_pTip = CKXTip::create();
        m_pScreen->addChild(m_pTip);
    }

    // The showing lines: text and height, oldest (highest) first.
    std::string showing() const {
        // The height comes first in the pair, so sorting goes by height and the text decides only
        // between equal heights.
        std::vector<std::pair<float, std::string>> lines;
        for (engine::Node* child : m_pTip->getChildren()) {
            // Hidden children are lines waiting to be used again. The cast below is unchecked and
            // relies on the tip having no children but text labels.
            if (child->isVisible()) {
                lines.emplace_back(child->getPositionY(), static_cast<engine::LabelTTF*>(child)->getString());
            }
        }
        // Sorting through reverse iterators leaves the vector in descending order, so the highest
        // line comes first.
        std::sort(lines.rbegin(), lines.rend());
        std::string joined;
        for (const auto& [y, text] : lines) {
            joined += (joined.empty() ? "" : " ") + text + "@" + std::to_string(static_cast<int>(y));
        }
        return joined;
    }

    engine::LabelTTF* lineShowing(const std::string& text) const {
        for (engine::Node* child : m_pTip->getChildren()) {
            auto* line = static_cast<engine::LabelTTF*>(child);
            if (line->isVisible() && line->getString() == text) {
                return line;
            }
        }
        return nullptr;
    }

    CKXTip* m_pTip = nullptr;
};

TEST_F(KXTipTest, NewestLineIsLowestAndAFourthTextRecyclesTheOldest) {
    EXPECT_EQ(m_pTip->getPosition(), Point(480, 480));
    m_pTip->setText("one");
    EXPECT_EQ(showing(), "one@0");
    m_pTip->setText("two");
    EXPECT_EQ(showing(), "one@40 two@0");
    m_pTip->setText("three");
    input::advance(0.5);
    // Each new text lifts the showing lines by 40, so "one" had reached 80. With three lines in
    // use, its label is taken for "four" and goes back to 0.
    m_pTip->setText("four");
    EXPECT_EQ(showing(), "two@80 three@40 four@0");

    // "two" and "three" end 3.0 s after they were shown; "four" 3.0 s after its call.
    input::advance(2.6);
    // The clock stands at 3.1 s here. "four" was shown at 0.5 s and so lasts until 3.5 s: it is
    // still there at 3.45 s and gone at 3.55 s.
    EXPECT_EQ(showing(), "four@0");
    input::advance(0.35);
    EXPECT_EQ(showing(), "four@0");
    input::advance(0.1);
    EXPECT_EQ(showing(), "");
}

TEST_F(KXTipTest, LineFadesInFourStepsAndIsFreeAfterThreeSeconds) {
    m_pTip->setText("hi");
    engine::LabelTTF* line = lineShowing("hi");
    ASSERT_NE(line, nullptr);
    // Times count from setText(). The pairs at 0.75 and 0.85 s enclose the first drop; later
    // values are 2 and 1 times 64. The last 64 holds until the line is hidden, so it never fades
    // to 0.
    const std::vector<std::pair<double, int>> opacityAt{{0.75, 255}, {0.85, 192}, {1.65, 128}, {2.45, 64}, {2.95, 64}};
    double now = 0.0;
    for (const auto& [when, opacity] : opacityAt) {
        // The table holds absolute times while advance() takes a duration, so the second entry
        // moves the clock by 0.85 - 0.75 = 0.10 s.
        input::advance(when - now);
        now = when;
        EXPECT_EQ(line->getOpacity(), opacity) << "at " << when << " s";
        EXPECT_TRUE(line->isVisible());
    }
    input::advance(3.05 - now);
    EXPECT_FALSE(line->isVisible());

    // Three more texts use the three free lines, so the faded one is free again.
    m_pTip->setText("a");
    m_pTip->setText("b");
    m_pTip->setText("c");
    EXPECT_EQ(showing(), "a@80 b@40 c@0");
}

TEST_F(KXTipTest, ColourReachesFreeLinesAndTheLineARecyclingTextTakes) {
    m_pTip->setText("old1");
    m_pTip->setText("old2");
    // A showing line keeps the colour it was shown in; the new colour applies to texts set from
    // now on.
    m_pTip->setTextColor(engine::Color3B(0, 255, 0));
    EXPECT_EQ(lineShowing("old1")->getColor(), engine::Color3B(255, 0, 0));
    m_pTip->setText("new");
    EXPECT_EQ(lineShowing("new")->getColor(), engine::Color3B(0, 255, 0));

    // No line is free now: the oldest is recycled in the colour asked for last.
    m_pTip->setTextColor(engine::Color3B(0, 0, 255));
    m_pTip->setText("recycled");
    EXPECT_EQ(lineShowing("recycled")->getColor(), engine::Color3B(0, 0, 255));
    // "old2" has lived through two colour changes and is still red, as its line was not the one
    // recycled.
    EXPECT_EQ(lineShowing("old2")->getColor(), engine::Color3B(255, 0, 0));
}

// --- shield

using KXShieldTest = WidgetTest;

TEST_F(KXShieldTest, OpenShieldEatsEveryTouchEvenWhenItDarkensNothing) {
    CKXLayer* button = makePad(m_pScreen, Rect(100, 100, 100, 100));
    m_pScreen->listen(button, "button");
    CKXShield* shield = CKXShield::create(E_LAYER_TYPE_CLEAR);
    ASSERT_NE(shield, nullptr);
    shield->setText("please wait");
    m_pScreen->addChild(shield);

    input::tap(Point(150, 150));
    EXPECT_EQ(m_pScreen->takeEvents(), "button:1 button:8 button:7 button:5");

    shield->openShield(true);
    input::tap(Point(150, 150));
    // The second tap is far from the button, at a place where no other widget lies.
    input::tap(Point(900, 600));
    EXPECT_EQ(m_pScreen->takeEvents(), "");

    shield->openShield(false);
    input::tap(Point(150, 150));
    EXPECT_EQ(m_pScreen->takeEvents(), "button:1 button:8 button:7 button:5");
}

TEST_F(KXShieldTest, TypeSetsTheDimmingAndClosingKeepsTheText) {
    struct TypeCase {
        std::uint32_t type;
        std::uint8_t opacity;
        std::size_t labels;
    };
    // Type 4 dims like type 1 but carries a second label, and the unknown type 99 falls back to
    // the look of type 1. Shields of earlier rounds stay on the screen, closed, and each round
    // looks only at its own shield's children.
    for (const TypeCase& c :
         {TypeCase{1, 128, 1}, TypeCase{2, 255, 1}, TypeCase{3, 0, 1}, TypeCase{4, 128, 2}, TypeCase{99, 128, 1}}) {
        CKXShield* shield = CKXShield::create(c.type);
        ASSERT_NE(shield, nullptr);
        m_pScreen->addChild(shield);
        shield->openShield(true);
        std::size_t labels = 0;
        for (engine::Node* child : shield->getChildren()) {
            if (auto* dim = dynamic_cast<engine::LayerColor*>(child)) {
                EXPECT_EQ(dim->getOpacity(), c.opacity) << "type " << c.type;
                EXPECT_TRUE(dim->isVisible());
            }
            if (auto* label = dynamic_cast<CKXLabelTTF*>(child)) {
                ++labels;
                EXPECT_TRUE(label->isVisible());
            }
        }
        EXPECT_EQ(labels, c.labels) << "type " << c.type;
        shield->openShield(false);
        for (engine::Node* child : shield->getChildren()) {
            // After closing, a child may be visible only if it is a label: the cast gives null for
            // the others, which must be hidden.
            EXPECT_EQ(child->isVisible(), dynamic_cast<CKXLabelTTF*>(child) != nullptr) << "type " << c.type;
        }
    }
}

}  // namespace
