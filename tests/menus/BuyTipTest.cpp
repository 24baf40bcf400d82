// The shared buy dialog: its children by tag, its two layouts, its pop and its
// modal touches, over a running battle as the battle's HUD keeps one.

#include "../battle/BattleFixture.h"
#include "../battle/WaveTestHelpers.h"

#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/ResourceMisses.h"
#include "engine/Sprite.h"
#include "menus/CBuyTip.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"

#include <string>
#include <vector>

namespace battle_test {
namespace {

namespace input = engine::testing;

// Places a buy dialog in a running battle above an owner node, then checks its children, its two
// layouts, its pop and its hold on touches. Children are found by tag, setTemplate switches the
// layout, and setShow opens or closes the dialog. An injected tap either reaches a hooked button,
// is held back by the dialog, or falls through to the owner's pad, and the owner's click list
// tells which. This z order keeps the dialog over the owner, which is added with the default
// order.
constexpr int kTopmost = 16383;

// The screen that owns a dialog: it hooks the dialog's buttons and has a
// full-screen pad under the dialog, and counts their clicks.
class Owner : public engine::Node {
public:
    // The constructor is private, so outside code can get an owner only through this call.
    static Owner* create() { return engine::create(new Owner()); }
    bool init() override {
        if (!engine::Node::init()) {
            return false;
        }
        CKXLayer* pad = CKXLayer::create();
        if (pad == nullptr) {
            return false;
        }
        pad->setShield(true);
        hook(pad, kxlayer_selector(Owner::onBelow));
        addChild(pad);
        return true;
    }
    void onOK(CKXLayer*) { clicks.push_back("ok"); }
    void onCancel(CKXLayer*) { clicks.push_back("cancel"); }
    void onBelow(CKXLayer*) { clicks.push_back("below"); }
    // The handler is a member function of Owner, so the delegate it is registered with has to be
    // this object. Both are set together to keep them matched.
    void hook(CKXLayer* widget, SEL_KXLayerEvent handler) {
        widget->setDelegate(this);
        widget->registerEvent(E_EVENT_KXLAYER_CLICK, handler);
    }
    // Kept in order of arrival, so one comparison checks both which handlers ran and in what
    // sequence.
    std::vector<std::string> clicks;

private:
    Owner() = default;
};

// The state expected of one child, which is looked up by its tag.
struct Expected {
    int tag;
    bool visible;
    float x;
    float y;
    // A label's font size, 0 for the buttons.
    float size;
};

// Gives each test a battle that holds an owner and a hidden dialog as its children. The two
// pointers only refer to these nodes and are set anew for each test.
class BuyTipTest : public BattleFixture {
protected:
    void SetUp() override {
        BattleFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        CGameCore* core = fightBattle({.stage = 3, .profile = seenEveryTutorial});
        ASSERT_NE(core, nullptr);
        m_pOwner = Owner::create();
        ASSERT_NE(m_pOwner, nullptr);
        core->addChild(m_pOwner);
        m_pTip = CBuyTip::create();
        ASSERT_NE(m_pTip, nullptr);
        // Hidden before it joins the battle, so a test decides itself when the pop begins and when
        // touches are held back.
        m_pTip->setShow(false);
        core->addChild(m_pTip, kTopmost);
    }

    // Gives nullptr when the tag is missing or belongs to a widget of another type.
    CKXLabelTTF* label(int tag) const { return dynamic_cast<CKXLabelTTF*>(m_pTip->getChildByTag(tag)); }
    CKXButton* button(int tag) const { return dynamic_cast<CKXButton*>(m_pTip->getChildByTag(tag)); }
    // The panel is the first sprite among the children, and at() throws if there is none.
    engine::Sprite* panel() const { return childrenOf<engine::Sprite>(m_pTip).at(0); }
    // The plates, the icons and the picture.
    std::vector<engine::Sprite*> offerPictures() const {
        // Skips the first sprite, which is the panel, so the list must not be empty here.
        std::vector<engine::Sprite*> sprites = childrenOf<engine::Sprite>(m_pTip);
        return {sprites.begin() + 1, sprites.end()};
    }

    void expectLayout(const std::vector<Expected>& children) const {
        for (const Expected& e : children) {
            SCOPED_TRACE(e.tag);
            engine::Node* child = m_pTip->getChildByTag(e.tag);
            // A fatal assertion in a helper leaves only the helper: a missing child ends this
            // layout check, but the calling test goes on.
            ASSERT_NE(child, nullptr);
            // This is the child's own flag, which stays true while the dialog around it is hidden.
            // The layouts can therefore be checked without opening the dialog.
            EXPECT_EQ(child->isVisible(), e.visible);
            EXPECT_FLOAT_EQ(child->getPosition().x, e.x);
            EXPECT_FLOAT_EQ(child->getPosition().y, e.y);
            // A zero size marks a button, for which there is no label font to compare.
            if (e.size > 0.0f) {
                EXPECT_FLOAT_EQ(label(e.tag)->getFrontLabel()->getFontSize(), e.size);
            }
        }
    }

    Owner* m_pOwner = nullptr;
    CBuyTip* m_pTip = nullptr;
};

TEST_F(BuyTipTest, BuildsItsChildrenInDrawingOrderInTheConfirmLayout) {
    const std::vector<engine::Node*>& children = m_pTip->getChildren();
    ASSERT_EQ(children.size(), 15u);
    EXPECT_TRUE(dynamic_cast<CKXLayer*>(children[0]) != nullptr && dynamic_cast<CKXLayer*>(children[0])->isShield());
    EXPECT_NE(dynamic_cast<engine::LayerColor*>(children[1]), nullptr);
    EXPECT_EQ(children[1]->getOpacity(), 192);
    std::vector<int> tags;
    // The shield, the dark layer and the six sprites take indices 0 to 7, so the seven tagged
    // labels and buttons begin at 8.
    for (std::size_t i = 8; i < children.size(); ++i) {
        tags.push_back(children[i]->getTag());
    }
    EXPECT_EQ(children[3]->getTag(), CBuyTip::kTagPicture);
    EXPECT_EQ(tags, (std::vector<int>{-100, -99, -98, -97, -96, -95, -94}));
    EXPECT_EQ(childrenOf<engine::Sprite>(m_pTip).size(), 6u);

    EXPECT_EQ(label(CBuyTip::kTagMainLabel)->getFrontLabel()->getString(), "resume");
    EXPECT_FLOAT_EQ(label(CBuyTip::kTagExtraLabel)->getFrontLabel()->getFontSize(), 24.0f);
    EXPECT_FALSE(label(CBuyTip::kTagExtraLabel)->isVisible());
    EXPECT_FLOAT_EQ(button(CBuyTip::kTagCancelButton)->getScaleX(), 0.8f);
    EXPECT_FLOAT_EQ(button(CBuyTip::kTagCancelButton)->getScaleY(), 0.7f);
    EXPECT_FLOAT_EQ(panel()->getContentSize().width, 400.0f) << "CommonBG.png";
    for (engine::Sprite* sprite : offerPictures()) {
        EXPECT_FALSE(sprite->isVisible());
    }
    // The hidden price labels, -99 and -98, already have a size and a place, while button -95 is
    // still at the origin. The offer layout is what first moves it, to (600, 290).
    expectLayout({{-100, true, 480, 361, 25},
                  {-99, false, 480, 200, 25},
                  {-98, false, 480, 200, 25},
                  {-96, true, 570, 291, 0},
                  {-95, false, 0, 0, 0},
                  {-94, true, 395, 291, 0}});
}

TEST_F(BuyTipTest, BothLayoutsFindEveryFrameTheyName) {
    // Drops the misses recorded during set-up, so that a remaining one belongs to this dialog.
    engine::clearResourceMisses();
    CBuyTip* tip = CBuyTip::create();
    ASSERT_NE(tip, nullptr);
    tip->setTemplate(CBuyTip::kTemplateTwoPrices);
    tip->setTemplate(1);
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list.
    EXPECT_TRUE(engine::resourceMisses().empty()) << engine::resourceMisses().front().name;
}

TEST_F(BuyTipTest, TheOfferLayoutThenTheConfirmLayoutKeepsThePriceLabelsSizesAndColours) {
    // A label coloured through the same helper serves as the reference, so the expected colour
    // need not be written out in numbers.
    CKXLabelTTF* reference = CKXLabelTTF::create("0", "ArialRoundedMTBold", 25.0f);
    SetKXLabelTTFColor(reference, 1);
    const engine::Color3B offerColour = reference->getFrontLabel()->getColor();

    m_pTip->setTemplate(CBuyTip::kTemplateTwoPrices);
    EXPECT_FLOAT_EQ(panel()->getContentSize().width, 460.0f) << "CommonBG_1.png";
    for (engine::Sprite* sprite : offerPictures()) {
        EXPECT_TRUE(sprite->isVisible());
    }
    expectLayout({{-100, true, 480, 405, 35},
                  {-99, true, 400, 360, 35},
                  {-98, true, 400, 290, 35},
                  {-96, true, 600, 360, 0},
                  {-95, true, 600, 290, 0},
                  {-94, true, 480, 230, 0}});

    m_pTip->setTemplate(1);
    EXPECT_FLOAT_EQ(panel()->getContentSize().width, 400.0f);
    for (engine::Sprite* sprite : offerPictures()) {
        EXPECT_FALSE(sprite->isVisible());
    }
    // Going back hides the price labels and button -95 but does not reset them: -99 stays at (400,
    // 360) with size 35, where a fresh dialog has (480, 200) and 25. The main label, -100, does
    // return to its confirm place and size.
    expectLayout({{-100, true, 480, 361, 25},
                  {-99, false, 400, 360, 35},
                  {-98, false, 400, 290, 35},
                  {-96, true, 570, 291, 0},
                  {-95, false, 600, 290, 0},
                  {-94, true, 395, 291, 0}});
    for (const int tag : {CBuyTip::kTagFirstPriceLabel, CBuyTip::kTagSecondPriceLabel}) {
        const engine::Color3B colour = label(tag)->getFrontLabel()->getColor();
        EXPECT_TRUE(colour.r == offerColour.r && colour.g == offerColour.g && colour.b == offerColour.b) << tag;
    }
}

TEST_F(BuyTipTest, OpeningAgainAfterAnInterruptedPopReplaysItFromTheStartAndEndsAtScaleOne) {
    // Steps of 0.01 s let the clock stop exactly at the moments sampled below, such as seven
    // frames for 0.07 s.
    constexpr double kFrame = 0.01;
    m_pTip->setShow(true);
    input::advance(0.07, kFrame);
    EXPECT_NEAR(m_pTip->getScale(), 1.12f, 1e-3f);
    input::advance(0.03, kFrame);
    // At 0.10 s the scale is between 1.12 and 1.0. Hiding stops the action there and leaves that
    // scale in place, so the next opening starts with a leftover value.
    m_pTip->setShow(false);
    EXPECT_EQ(m_pTip->getNumberOfRunningActions(), 0u);
    const float interrupted = m_pTip->getScale();
    EXPECT_GT(interrupted, 1.0f);
    EXPECT_LT(interrupted, 1.12f);

    m_pTip->setShow(true);
    input::advance(0.07, kFrame);
    EXPECT_NEAR(m_pTip->getScale(), 1.12f, 1e-3f) << "the first step again";
    // 0.42 s after the second opening the pop has ended, and neither a leftover scale nor a
    // running action may remain.
    input::advance(0.35, kFrame);
    EXPECT_FLOAT_EQ(m_pTip->getScale(), 1.0f);
    EXPECT_EQ(m_pTip->getNumberOfRunningActions(), 0u);
}

TEST_F(BuyTipTest, WhileShownItsButtonsAnswerTheOwnerAndNothingUnderItGetsATouch) {
    m_pOwner->hook(button(CBuyTip::kTagOKButton), kxlayer_selector(Owner::onOK));
    m_pOwner->hook(button(CBuyTip::kTagCancelButton), kxlayer_selector(Owner::onCancel));
    const engine::Point elsewhere(100.0f, 100.0f);

    m_pTip->setShow(true);
    // The pop scales the whole dialog and its buttons with it, so the taps wait until the buttons
    // are at their final places.
    input::advance(0.5);
    input::tap(input::worldCentre(button(CBuyTip::kTagOKButton)->getSprite()));
    input::tap(input::worldCentre(button(CBuyTip::kTagCancelButton)->getSprite()));
    // This point is on neither button. The pad below covers it, so a touch that got through would
    // add "below" to the list.
    input::tap(elsewhere);
    EXPECT_EQ(m_pOwner->clicks, (std::vector<std::string>{"ok", "cancel"}));

    m_pTip->setShow(false);
    input::tap(elsewhere);
    EXPECT_EQ(m_pOwner->clicks.back(), "below") << "a hidden dialog holds nothing back";
}

}  // namespace
}  // namespace battle_test
