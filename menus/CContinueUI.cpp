/*
 * Asks whether to resume the saved endless run and turns the answer into a scene change. init
 * builds everything once with the panel hidden; setUpdate then returns the panel and both buttons
 * to a shrunk, hidden state and, on a show, queues the two entrance callbacks. Both buttons end in
 * runEndless, and Restart differs only in resetting the stored run first. The wave text is read
 * from CPlayer at each show, so it follows what the profile holds at that moment.
 */
#include "menus/CContinueUI.h"

#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "profile/CPlayer.h"
#include "profile/EndlessRunReset.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr std::uint8_t kDimAlpha = 192;
const engine::Point kPanelPlace(480.0f, 320.0f);

const char* const kFont = "ArialRoundedMTBold";
constexpr unsigned kQuestionColors = 4;
constexpr float kQuestionSize = 35.0f;
constexpr float kWaveSize = 30.0f;
// The buttons stand this far in from the panel's sides.
constexpr float kButtonInset = 110.0f;
constexpr float kButtonY = 50.0f;

// The entrance: after a moment the panel springs to its resting size of 1.1 and
// the buttons to 1.0.
constexpr float kEntranceDelay = 0.1f;
constexpr float kShrunk = 0.1f;
constexpr float kButtonStart = 0.001f;
constexpr float kPanelGrowTime = 0.25f;
constexpr float kPanelSpringTime = 0.07f;
constexpr float kButtonGrowTime = 0.3f;
constexpr float kButtonSpringTime = 0.1f;

engine::FiniteTimeAction* spring(float growTime, float grown, float springTime, float a, float b, float c, float rest) {
    return engine::Sequence::create(engine::ScaleTo::create(growTime, grown), engine::ScaleTo::create(springTime, a),
                                    engine::ScaleTo::create(springTime, b), engine::ScaleTo::create(springTime, c),
                                    engine::ScaleTo::create(springTime, rest));
}

void runEndless() {
    CGameManager* manager = CGameManager::Instance();
    // The mode is set before the scene change is requested, so the loadout scene finds it already
    // chosen.
    manager->setOpenEndless(true);
    manager->runScene(E_SCENE_SKILL_SELECT, E_TRANSITION_CROSS_FADE);
}

}  // namespace

CContinueUI* CContinueUI::create() {
    return engine::create(new CContinueUI());
}

bool CContinueUI::init() {
    engine::log("CEndUI::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimAlpha));
    if (shield == nullptr || dim == nullptr) {
        return false;
    }
    shield->setShield(true);
    addChild(shield);
    addChild(dim);
    if (!_initPanel()) {
        return false;
    }
    setStateEnabled(true);
    return true;
}

bool CContinueUI::_initPanel() {
    m_pPanel = engine::Sprite::createWithSpriteFrameName("CommonBG.png");
    CKXLabelTTF* question = CKXLabelTTF::create("是否继续上一次进度", kFont, kQuestionSize);
    m_pWaveLabel = CKXLabelTTF::create("当前波次:XX", kFont, kWaveSize);
    if (m_pPanel == nullptr || question == nullptr || m_pWaveLabel == nullptr) {
        return false;
    }
    m_pPanel->setPosition(kPanelPlace);
    m_pPanel->setVisible(false);
    addChild(m_pPanel);
    SetKXLabelTTFColor(question, kQuestionColors);
    question->setPosition(200.0f, 150.0f);
    m_pPanel->addChild(question);
    m_pWaveLabel->setPosition(200.0f, 100.0f);
    m_pPanel->addChild(m_pWaveLabel);
    // Both buttons keep the same inset from opposite sides: on a panel 400 wide, Continue would
    // stand at x = 400 - 110 = 290 and Restart at 110.
    const float width = m_pPanel->getContentSize().width;
    m_pContinueBtn =
        _addButton("ContinueUI_Ok.png", width - kButtonInset, kxlayer_selector(CContinueUI::OnNextBtnClicked));
    m_pRestartBtn = _addButton("ContinueUI_Repeat.png", kButtonInset, kxlayer_selector(CContinueUI::OnRepeatClicked));
    return m_pContinueBtn != nullptr && m_pRestartBtn != nullptr;
}

// Needs m_pPanel to exist, since the button becomes its child and is placed in panel coordinates.
CKXButton* CContinueUI::_addButton(const char* frame, float x, SEL_KXLayerEvent handler) {
    CKXButton* button = CKXButton::createWithSpriteFrameName(frame);
    if (button == nullptr) {
        return nullptr;
    }
    button->setPosition(x, kButtonY);
    button->setScale(kShrunk);
    button->setVisible(false);
    button->setDelegate(this);
    button->registerEvent(E_EVENT_KXLAYER_CLICK, handler);
    m_pPanel->addChild(button);
    return button;
}

// Hidden again, the panel and the buttons wait shrunk and out of sight for the next entrance.
void CContinueUI::setUpdate(bool update) {
    // Cancels an entrance still in its 0.1 s delay; otherwise a popup hidden that early would have
    // its panel made visible by the pending callback.
    stopAllActions();
    // The casts give the braced list one element type, which the loop needs because the panel and
    // the buttons are of different classes.
    for (engine::Node* part : {static_cast<engine::Node*>(m_pPanel), static_cast<engine::Node*>(m_pContinueBtn),
                               static_cast<engine::Node*>(m_pRestartBtn)}) {
        part->stopAllActions();
        part->setScale(kShrunk);
        part->setVisible(false);
    }
    if (!update) {
        return;
    }
    m_pWaveLabel->setString("当前波次:" + std::to_string(CPlayer::Instance()->getEndlessCount()));
    runAction(engine::Sequence::create(engine::DelayTime::create(kEntranceDelay),
                                       engine::CallFunc::create(this, callfunc_selector(CContinueUI::_callFunc_1)),
                                       engine::CallFunc::create(this, callfunc_selector(CContinueUI::_callFunc_2))));
}

void CContinueUI::_callFunc_1() {
    m_pPanel->setVisible(true);
    m_pPanel->setScale(kShrunk);
    m_pPanel->runAction(spring(kPanelGrowTime, 1.2f, kPanelSpringTime, 1.0f, 1.15f, 1.05f, 1.1f));
}

// Runs after _callFunc_1 because the buttons are children of the panel and cannot be seen while it
// is hidden. Their scale multiplies with the panel's, so a button resting at 1.0 is drawn at 1.1.
void CContinueUI::_callFunc_2() {
    for (CKXButton* button : {m_pContinueBtn, m_pRestartBtn}) {
        button->setVisible(true);
        button->setScale(kButtonStart);
        button->runAction(spring(kButtonGrowTime, 1.4f, kButtonSpringTime, 1.1f, 1.3f, 1.2f, 1.0f));
    }
}

// Returning false leaves the touch to other handlers, which is how a touch on the panel still
// reaches the buttons. The box is in this layer's coordinates, hence the conversion, and it
// follows the panel's current scale, so it changes during the entrance.
bool CContinueUI::onTouchBegan(engine::Touch* touch) {
    if (!isReallyVisible(this)) {
        return false;
    }
    const engine::Point local = convertTouchToNodeSpace(touch);
    if (m_pPanel->getBoundingBox().containsPoint(local)) {
        return false;
    }
    setShow(false);
    return true;
}

void CContinueUI::OnNextBtnClicked(CKXLayer* /*sender*/) {
    runEndless();
}

// The fresh run is stored before the screen changes.
void CContinueUI::OnRepeatClicked(CKXLayer* /*sender*/) {
    resetEndlessRun(*CPlayer::Instance());
    runEndless();
}
