// The four buttons: their looks and hit areas, driven by touches.

#include "WidgetTestKit.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Input.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXEffectButton.h"
#include "widgets/CKXIconButton.h"
#include "widgets/CKXJumpButton.h"

#include <functional>

namespace {

using engine::Color3B;
using engine::Point;
using engine::Rect;
using widget_test::addTestFrame;
using widget_test::makePad;
using widget_test::WidgetTest;
namespace input = engine::testing;

// Tint a pressed picture takes when bit 2 of the effect flags is set; kWhite stands for an
// untinted sprite.
const Color3B kGrey(166, 166, 166);
const Color3B kWhite(255, 255, 255);
// Buttons sit at (200, 200); their pictures are centred there.
const Point kAt(200, 200);
// Far outside the largest picture used here: 120 by 120 around kAt ends at 260 on either axis.
const Point kOutside(400, 400);

// Shared set-up for the button tests: registers the test frames and puts a button on the screen
// with its events recorded. The frame sizes matter, because the hit tests below pick points that
// lie on one picture but not on another.
class ButtonTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        addTestFrame("Btn.png", 100, 50);
        addTestFrame("BtnDown.png", 100, 50);
        addTestFrame("BtnOff.png", 100, 50);
        addTestFrame("BtnOther.png", 100, 50);
        // The icon is half as wide as its background, so a band 30 units wide on every side shows
        // background only.
        addTestFrame("Icon.png", 60, 60);
        addTestFrame("IconBG.png", 120, 120);
        addTestFrame("Inner.png", 60, 60);
        // Larger than Inner.png on purpose: half sizes of 50 against 30 leave a border that
        // belongs to the pressed picture alone.
        addTestFrame("InnerDown.png", 100, 100);
    }

    // Works for every button class and hands the same pointer back, so creation and placing fit in
    // one expression. Events of the placed button appear in takeEvents() with the prefix "btn:".
    template <class Button>
    Button* place(Button* button) {
        button->setPosition(kAt);
        m_pScreen->addChild(button);
        m_pScreen->listen(button, "btn");
        return button;
    }

    // Name of the frame the sprite shows now, or an empty string when it shows none. Comparing
    // names tells which state picture is up without looking at pixels.
    static std::string frameOf(const engine::Sprite* sprite) {
        return sprite->displayFrame() != nullptr ? sprite->displayFrame()->getName() : "";
    }
};

// One combination of effect flags and the look a press must give. The flags act as bits: 1 scales
// the sprite to 1.1, 2 tints it grey, and 3 does both.
struct PressLook {
    std::int32_t flags;
    float pressedScale;
    Color3B pressedColour;
};

// GoogleTest finds this by argument-dependent lookup, and PrintToStringParamName turns its output
// into the test name, as in "flags3". The output must therefore stay unique for each case and hold
// only letters, digits and underscores.
void PrintTo(const PressLook& c, std::ostream* out) {
    *out << "flags" << c.flags;
}

// ButtonTest already brings in the GoogleTest base class, so only the parameter interface is
// added; TestWithParam would bring in that base a second time.
class ButtonPressLookTest : public ButtonTest, public ::testing::WithParamInterface<PressLook> {};

TEST_P(ButtonPressLookTest, LookFollowsTheFingerInAndOut) {
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", "BtnDown.png"));
    ASSERT_NE(button, nullptr);
    button->effectFlags = GetParam().flags;
    engine::Sprite* sprite = button->getSprite();
    // Checks frame, scale and tint together, since the flags can change each of them
    // independently. The released look is the same for all flags: normal frame, scale 1 and white.
    auto expectLook = [&](bool pressed, const char* when) {
        EXPECT_EQ(frameOf(sprite), pressed ? "BtnDown.png" : "Btn.png") << when;
        EXPECT_FLOAT_EQ(sprite->getScale(), pressed ? GetParam().pressedScale : 1.0f) << when;
        EXPECT_EQ(sprite->getColor(), pressed ? GetParam().pressedColour : kWhite) << when;
    };

    input::press(kAt);
    expectLook(true, "pressed");
    input::move(kOutside);
    expectLook(false, "dragged out");
    // Ten units to the right is still on the picture, which spans x from 150 to 250, so the
    // pressed look must come back without a new press.
    input::move(kAt + Point(10, 0));
    expectLook(true, "dragged back");
    input::release(kAt + Point(10, 0));
    expectLook(false, "released");
    // A press that was moved ends with 7 and 5 but has no 8, unlike the plain taps below, which
    // give 1, 8, 7, 5.
    EXPECT_EQ(m_pScreen->takeEvents(), "btn:1 btn:2 btn:3 btn:2 btn:7 btn:5");
}

INSTANTIATE_TEST_SUITE_P(EffectFlags, ButtonPressLookTest,
                         ::testing::Values(PressLook{0, 1.0f, kWhite}, PressLook{1, 1.1f, kWhite},
                                           PressLook{2, 1.0f, kGrey}, PressLook{3, 1.1f, kGrey}),
                         ::testing::PrintToStringParamName());

// A cancelled press ends with 6 and sends neither 7 nor 5. The tap afterwards shows that the
// cancel leaves no state behind that would block the next press.
TEST_F(ButtonTest, CancelledPressDropsThePressedLook) {
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", "BtnDown.png"));
    input::press(kAt);
    input::cancel(kAt);
    EXPECT_EQ(frameOf(button->getSprite()), "Btn.png");
    EXPECT_EQ(button->getSprite()->getColor(), kWhite);
    EXPECT_EQ(m_pScreen->takeEvents(), "btn:1 btn:6");

    input::tap(kAt);
    EXPECT_EQ(m_pScreen->takeEvents(), "btn:1 btn:8 btn:7 btn:5");
}

// A missing pressed frame does not stop the button from being made, whereas a missing normal frame
// does. With the flags at 0 there is no tint either, so the press is invisible but the events are
// complete.
TEST_F(ButtonTest, ButtonWithoutPressedFrameOrEffectsLooksTheSameButSendsEverything) {
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", "NoSuchFrame.png"));
    ASSERT_NE(button, nullptr);
    button->effectFlags = 0;
    input::press(kAt);
    EXPECT_EQ(frameOf(button->getSprite()), "Btn.png");
    EXPECT_EQ(button->getSprite()->getColor(), kWhite);
    input::release(kAt);
    EXPECT_EQ(m_pScreen->takeEvents(), "btn:1 btn:8 btn:7 btn:5");
}

TEST_F(ButtonTest, HitAreaIsThePictureAroundThePosition) {
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png"));
    EXPECT_EQ(button->getButtonSize(), engine::Size(100, 50));
    // The 100 by 50 picture around (200, 200) covers x from 150 to 250 and y from 175 to 225. This
    // point is one unit inside the far corner, and (200, 230) is five units past the edge.
    EXPECT_TRUE(button->isInBoundingbox(Point(249, 224)));
    EXPECT_FALSE(button->isInBoundingbox(Point(200, 230)));
    input::tap(Point(151, 176));
    // Misses the picture, so the expected events hold a single tap, the one at (151, 176).
    input::tap(Point(200, 230));
    EXPECT_EQ(m_pScreen->takeEvents(), "btn:1 btn:8 btn:7 btn:5");
}

TEST_F(ButtonTest, ButtonOnAnImageFileShowsTheWholeImage) {
    CKXButton* button = place(CKXButton::create("Image/LoadingBG.png"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getButtonSize(), engine::Size(960, 640));
    EXPECT_EQ(CKXButton::create("Image/NoSuchImage.png"), nullptr);
}

TEST_F(ButtonTest, NormalFrameChangedDuringAPressShowsOnRelease) {
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", "BtnDown.png"));
    input::press(kAt);
    button->setNormalStateFrameName("BtnOther.png");
    // The new normal frame is kept but not shown while the finger is down; it appears once the
    // release returns the button to its normal look.
    EXPECT_EQ(frameOf(button->getSprite()), "BtnDown.png");
    input::release(kAt);
    EXPECT_EQ(frameOf(button->getSprite()), "BtnOther.png");

    // An unknown frame name leaves the current picture in place instead of blanking it.
    button->setNormalStateFrameName("NoSuchFrame.png");
    EXPECT_EQ(frameOf(button->getSprite()), "BtnOther.png");
}

TEST_F(ButtonTest, FramesAreReplacedOnlyWhereTheButtonHasThem) {
    // A pressed frame replaced during a press shows at once and stays the pressed look.
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", "BtnDown.png"));
    input::press(kAt);
    button->setSelectedStateFrameName("BtnOther.png");
    EXPECT_EQ(frameOf(button->getSprite()), "BtnOther.png");
    input::release(kAt);
    EXPECT_EQ(frameOf(button->getSprite()), "Btn.png");
    input::press(kAt);
    EXPECT_EQ(frameOf(button->getSprite()), "BtnOther.png");
    input::release(kAt);
    // Clears the spot, because the next button goes to the same position and must be the one that
    // gets the touches.
    button->removeFromParent();

    // Without a pressed or a disabled frame there is nothing to replace.
    CKXButton* plain = place(CKXButton::createWithSpriteFrameName("Btn.png"));
    // These setters only swap a frame the button was made with. Neither call may add a look, so
    // the press and the disabled state both keep showing Btn.png.
    plain->setSelectedStateFrameName("BtnOther.png");
    plain->setDisabledStateFrameName("BtnOff.png");
    input::press(kAt);
    EXPECT_EQ(frameOf(plain->getSprite()), "Btn.png");
    input::release(kAt);
    plain->setStateEnabled(false);
    EXPECT_EQ(frameOf(plain->getSprite()), "Btn.png");
}

TEST_F(ButtonTest, DisabledButtonShowsItsDisabledLookAndLetsTouchesThrough) {
    // The pad covers the whole screen and is added first, so it lies under the button. Any touch
    // the button does not take shows up as "below:" events.
    CKXLayer* below = makePad(m_pScreen, Rect(0, 0, 960, 640));
    m_pScreen->listen(below, "below");
    CKXButton* plain = place(CKXButton::createWithSpriteFrameName("Btn.png"));
    plain->setStateEnabled(false);
    EXPECT_EQ(frameOf(plain->getSprite()), "Btn.png");
    input::tap(kAt);
    // The pad gets the full tap and the button sends nothing: a disabled button neither reacts to
    // a touch nor swallows it.
    EXPECT_EQ(m_pScreen->takeEvents(), "below:1 below:8 below:7 below:5");
    plain->removeFromParent();

    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", nullptr, "BtnOff.png"));
    button->setStateEnabled(false);
    EXPECT_EQ(frameOf(button->getSprite()), "BtnOff.png");
    // Replacing the disabled frame while the button is disabled shows at once, as with the pressed
    // frame during a press.
    button->setDisabledStateFrameName("BtnOther.png");
    EXPECT_EQ(frameOf(button->getSprite()), "BtnOther.png");
    button->setStateEnabled(true);
    EXPECT_EQ(frameOf(button->getSprite()), "Btn.png");
    input::tap(kAt);
    EXPECT_EQ(m_pScreen->takeEvents(), "btn:1 btn:8 btn:7 btn:5");
}

TEST_F(ButtonTest, TouchSwitchReachedThroughTheEngineLayerStillChangesTheLook) {
    // Screens often hold their widgets as plain engine layers.
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", nullptr, "BtnOff.png"));
    // The call goes through the base class pointer, so the look can only follow if the switch ends
    // up in code the button overrides.
    engine::Layer* asLayer = button;
    asLayer->setTouchEnabled(false);
    EXPECT_EQ(frameOf(button->getSprite()), "BtnOff.png");
    asLayer->setTouchEnabled(true);
    EXPECT_EQ(frameOf(button->getSprite()), "Btn.png");
}

TEST_F(ButtonTest, LeavingTheSceneShowsTheDisabledLookAndReenteringRestoresIt) {
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", nullptr, "BtnOff.png"));
    // Removal drops the parent's reference; this extra one keeps the button alive while it is off
    // the screen. The release at the end balances it, once the screen holds the button again.
    button->retain();
    button->removeFromParent();
    EXPECT_EQ(frameOf(button->getSprite()), "BtnOff.png");
    m_pScreen->addChild(button);
    EXPECT_EQ(frameOf(button->getSprite()), "Btn.png");
    button->release();
}

TEST_F(ButtonTest, ButtonWithoutNormalFrameIsNotMade) {
    // Drops earlier log lines so that the matches below can only come from this test. Each class
    // logs under its own name, so the checks do not satisfy one another.
    engine::clearCapturedLines();
    EXPECT_EQ(CKXButton::createWithSpriteFrameName("NoSuchFrame.png"), nullptr);
    EXPECT_TRUE(engine::hasLoggedLine("[Error][CKXButton::init]"));
    EXPECT_EQ(CKXIconButton::createWithSpriteFrameName("IconBG.png", "NoSuchFrame.png"), nullptr);
    EXPECT_TRUE(engine::hasLoggedLine("[Error][CKXIconButton::init]"));
    EXPECT_EQ(CKXEffectButton::createWithSpriteFrameName("Inner.png", "NoSuchFrame.png"), nullptr);
    EXPECT_TRUE(engine::hasLoggedLine("[Error][CKXEffectButton::init]"));
    EXPECT_EQ(CKXJumpButton::createWithSpriteFrameName("NoSuchFrame.png", "Inner.png", "InnerDown.png"), nullptr);
}

TEST_F(ButtonTest, ButtonGivesBackTheFramesItKept) {
    engine::SpriteFrameCache* cache = engine::SpriteFrameCache::getInstance();
    const std::vector<std::string> names{"Btn.png", "BtnDown.png", "BtnOff.png", "BtnOther.png"};
    // The counts are read after a step here and again at the end, so both readings are taken at
    // the same point between frames.
    input::step();
    std::vector<unsigned> before;
    for (const std::string& name : names) {
        before.push_back(cache->spriteFrameByName(name)->getReferenceCount());
    }
    CKXButton* button = place(CKXButton::createWithSpriteFrameName("Btn.png", "BtnDown.png", "BtnOff.png"));
    // Brings the fourth frame into play and makes the button let go of Btn.png early, so the final
    // comparison covers replaced frames as well as those held to the end.
    button->setNormalStateFrameName("BtnOther.png");
    input::step();
    // Proves the button really holds a reference; without this the equal counts at the end would
    // say nothing.
    EXPECT_GT(cache->spriteFrameByName("BtnDown.png")->getReferenceCount(), before[1]);

    button->removeFromParent();
    input::step();
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(cache->spriteFrameByName(names[i])->getReferenceCount(), before[i]) << names[i];
    }
}

TEST_F(ButtonTest, IconButtonIsHitOnItsIconAndTintsBothPictures) {
    CKXIconButton* button = place(CKXIconButton::createWithSpriteFrameName("IconBG.png", "Icon.png"));
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getButtonSize(E_TAG_KXICONBUTTON_BG), engine::Size(120, 120));
    EXPECT_EQ(button->getButtonSize(E_TAG_KXICONBUTTON_ICON), engine::Size(60, 60));
    // Pins the child order: the background is the last entry in the list.
    EXPECT_EQ(button->getChildren().back(), button->getBGSprite());

    // The point (250, 250) is on the background, which reaches 260, but off the icon, which ends
    // at 230. No event may come from it.
    input::tap(kAt + Point(50, 50));
    EXPECT_EQ(m_pScreen->takeEvents(), "");

    input::press(kAt);
    EXPECT_EQ(button->getIconSprite()->getColor(), kGrey);
    EXPECT_EQ(button->getBGSprite()->getColor(), kGrey);
    input::release(kAt);
    EXPECT_EQ(button->getBGSprite()->getColor(), kWhite);
    EXPECT_EQ(m_pScreen->takeEvents(), "btn:1 btn:8 btn:7 btn:5");

    button->setBGSpriteWithFrameName("Btn.png");
    // The normal frame of an icon button is its icon; the background changes only through its own
    // setter.
    button->setNormalStateFrameName("BtnOther.png");
    EXPECT_EQ(frameOf(button->getBGSprite()), "Btn.png");
    EXPECT_EQ(frameOf(button->getIconSprite()), "BtnOther.png");
}

TEST_F(ButtonTest, EffectButtonPressStartsOnTheNormalPictureAndStaysOnEither) {
    CKXEffectButton* button = place(CKXEffectButton::createWithSpriteFrameName("Inner.png", "InnerDown.png"));
    ASSERT_NE(button, nullptr);
    // The point (245, 245) lies on the pressed picture, which reaches 250, but outside the normal
    // one, which ends at 230.
    const Point onSelectedOnly = kAt + Point(45, 45);

    // A touch cannot start here, because only the normal picture counts until the button is
    // pressed. Once pressed, the same point keeps the press alive, as the move below shows.
    input::tap(onSelectedOnly);
    EXPECT_EQ(m_pScreen->takeEvents(), "");

    input::press(kAt);
    EXPECT_TRUE(button->getSelectedSprite()->isVisible());
    input::move(onSelectedOnly);
    EXPECT_TRUE(button->getSelectedSprite()->isVisible());
    input::release(onSelectedOnly);
    EXPECT_FALSE(button->getSelectedSprite()->isVisible());
    EXPECT_TRUE(button->getNormalSprite()->isVisible());
    EXPECT_EQ(m_pScreen->takeEvents(), "btn:1 btn:3 btn:2 btn:7 btn:5");
}

TEST_F(ButtonTest, JumpButtonSendsItsEventsFromTheInnerButton) {
    addTestFrame("JumpBG.png", 80, 80);
    CKXJumpButton* button = CKXJumpButton::createWithSpriteFrameName("JumpBG.png", "Inner.png", "InnerDown.png");
    ASSERT_NE(button, nullptr);
    button->setPosition(kAt);
    m_pScreen->addChild(button);
    // Both the outer button and its inner one are recorded, so an event sent by the outer one
    // would appear as "jump:" and break the comparison.
    m_pScreen->listen(button, "jump");
    m_pScreen->listen(button->getInnerButton(), "inner");

    input::press(kAt);
    EXPECT_FALSE(button->getInnerButton()->getNormalSprite()->isVisible());
    input::release(kAt);
    EXPECT_EQ(m_pScreen->takeEvents(), "inner:1 inner:8 inner:7 inner:5");
}

TEST_F(ButtonTest, JumpButtonHopsOnlyWhileHoppingIsOn) {
    addTestFrame("JumpBG.png", 80, 80);
    CKXJumpButton* button = CKXJumpButton::createWithSpriteFrameName("JumpBG.png", "Inner.png", "InnerDown.png");
    m_pScreen->addChild(button);
    engine::Sprite* icon = button->getInnerButton()->getNormalSprite();

    // One hop takes half a second: up 8 units in the first quarter and back to 0 in the second.
    // The tolerance of 0.5 leaves room for the time steps not landing exactly on the peak.
    input::advance(0.25);
    EXPECT_NEAR(icon->getPositionY(), 8.0f, 0.5f);
    input::advance(0.25);
    EXPECT_NEAR(icon->getPositionY(), 0.0f, 0.5f);

    // Stopping does not leave the icon where the hop happened to be: it is put at (0, 8) with no
    // action running.
    button->setJump(false);
    EXPECT_EQ(icon->getPosition(), Point(0, 8));
    EXPECT_EQ(icon->getNumberOfRunningActions(), 0u);
    // Hiding and showing again must not restart a hop that was switched off.
    button->setShow(false);
    button->setShow(true);
    input::advance(0.25);
    EXPECT_EQ(icon->getPosition(), Point(0, 8));

    button->setJump(true);
    input::advance(0.25);
    EXPECT_NEAR(icon->getPositionY(), 8.0f, 0.5f);
}

// A screen's handler that takes its button away when it is clicked.
class RemoveSenderOnClick : public engine::Ref {
public:
    // Removes the sender from within its own event, the hardest moment for the button since it is
    // still handling the touch. The count shows how often the click arrived.
    void onClick(CKXLayer* sender) {
        ++clicks;
        sender->removeFromParent();
    }
    int clicks = 0;
};

// Clicking removes the inner button, which is the sender, and leaves the outer one with only its
// background. Each case then makes one call that would normally reach the inner button and checks
// that the outer one copes without it.
TEST_F(ButtonTest, JumpButtonWhoseSenderWasRemovedByItsCallbackStaysUsable) {
    addTestFrame("JumpBG.png", 80, 80);
    struct Case {
        const char* call;
        std::function<void(CKXJumpButton*)> run;
    };
    // Every entry runs on a fresh button in its own round, so one call cannot hide the effect of
    // another. The name goes into the failure messages.
    const Case cases[] = {
        {"setJump", [](CKXJumpButton* button) { button->setJump(false); }},
        {"setShow",
         [](CKXJumpButton* button) {
             button->setShow(false);
             button->setShow(true);
         }},
        {"setDelegate", [](CKXJumpButton* button) { button->setDelegate(nullptr); }},
        {"registerEvent",
         [](CKXJumpButton* button) {
             button->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(RemoveSenderOnClick::onClick));
         }},
        {"unregisterEvent", [](CKXJumpButton* button) { button->unregisterEvent(E_EVENT_KXLAYER_CLICK); }},
        {"leaving the scene", [](CKXJumpButton* button) { button->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        RemoveSenderOnClick screen;
        CKXJumpButton* button = CKXJumpButton::createWithSpriteFrameName("JumpBG.png", "Inner.png", "InnerDown.png");
        button->setPosition(kAt);
        m_pScreen->addChild(button);
        button->setDelegate(&screen);
        button->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(RemoveSenderOnClick::onClick));
        // Weak references do not keep their objects alive, so they can tell afterwards whether
        // each button still exists.
        const engine::Weak<CKXJumpButton> jump(button);
        const engine::Weak<CKXEffectButton> inner(button->getInnerButton());

        input::tap(kAt);
        // Lets the frame finish, so that the removed inner button is released before the checks.
        input::step();
        ASSERT_EQ(screen.clicks, 1) << c.call;
        ASSERT_FALSE(inner) << c.call << ": the removed sender is gone";
        // The outer button must report null here and not keep a pointer to the destroyed sender.
        EXPECT_EQ(button->getInnerButton(), nullptr) << c.call;
        EXPECT_EQ(button->getChildrenCount(), 1u) << c.call << ": the background stays";

        c.run(button);
        input::advance(0.5);
        input::tap(kAt);
        EXPECT_EQ(screen.clicks, 1) << c.call << ": nothing is left to click";
        // The "leaving the scene" case may already have destroyed the button, so the raw pointer
        // must not be used after the call; the weak one tells whether there is anything to remove.
        // Removing it here also takes it off the screen before its delegate, a local of this
        // round, goes out of scope.
        if (jump) {
            jump->removeFromParent();
        }
        input::step();
    }
}

}  // namespace
