/*
 * Builds a modal confirm board, hidden at first, and turns presses on its buttons or touches
 * beside it into calls on member functions the owner registered. createPanel runs init, which
 * copies the description and lets the build methods add labels, buttons and cost line. An OK press
 * goes through yesBuy to judge slot 1, and _onJudgeAnswer turns the answer into a text, a callback
 * or a close. The outcome callbacks pass through _callEvent and the one weak target that all slots
 * share. Where a close calls end slots, they run before the panel is hidden.
 */
#include "minigames/shoot/CCorpseOtherTool.h"

#include "engine/LabelTTF.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/KXAudio.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLayer.h"
#include "widgets/KXCommon.h"

#include <cstdio>

namespace CJQ {

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr engine::Color3B kOrange(255, 127, 0);
constexpr unsigned kClickSound = 18;
// The question and the second line both carry this tag, so the tag alone cannot tell them apart.
constexpr int kLabelTag = 3;
constexpr int kOkTag = 2;
constexpr int kCancelTag = 1;
constexpr int kCostIconTag = 9;

// The OK button's states.
constexpr int kAskJudge = 1;
constexpr int kClose = -1;

// The end slots.
constexpr int kEndCancelled = 0;
constexpr int kEndSucceeded = 1;
constexpr int kEndClosed = 2;

// A label of the board's text style.
engine::LabelTTF* makeBoardLabel(const char* text, float fontSize, const engine::Point& anchor,
                                 const engine::Point& position) {
    engine::LabelTTF* label = engine::LabelTTF::create(text, kFont, fontSize);
    if (label != nullptr) {
        label->setAnchorPoint(anchor);
        label->setPosition(position);
        label->setColor(kOrange);
    }
    return label;
}

// Slot 0 or 1 as asked; any other value is slot 2.
int endSlot(int slot) {
    // Folding keeps the index inside the three-element arrays for any input: -1 and 7 both give 2.
    return slot == 0 || slot == 1 ? slot : 2;
}

}  // namespace

CCorpseOtherTool* CCorpseOtherTool::m_pThis = nullptr;

CCorpseOtherTool* CCorpseOtherTool::createPanel(stExplainPanel& panel) {
    auto* tool = new CCorpseOtherTool();
    if (!tool->init(panel)) {
        delete tool;
        return nullptr;
    }
    // Set only after init succeeds, so a panel that fails leaves the pointer to the earlier one in
    // place.
    m_pThis = tool;
    return tool;
}

CCorpseOtherTool::~CCorpseOtherTool() {
    // A newer panel may have taken the pointer, and destroying an older one must not clear it.
    if (m_pThis == this) {
        m_pThis = nullptr;
    }
}

bool CCorpseOtherTool::init(stExplainPanel& panel) {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192));
    m_pBoard = engine::Sprite::createWithSpriteFrameName("CommonBG.png");
    if (shield == nullptr || dim == nullptr || m_pBoard == nullptr) {
        return false;
    }
    shield->setShield(true);
    addChild(shield);
    addChild(dim);
    // The build methods below read m_stPanel, so the copy has to come first.
    m_stPanel = panel;
    m_pBoard->setPosition(480.0f, 320.0f);
    addChild(m_pBoard);
    _buildTexts();
    if (m_stPanel.bIconHolder) {
        m_pIcon = engine::Sprite::create();
        m_pBoard->addChild(m_pIcon);
    }
    if (m_stPanel.bButtons) {
        _buildButtons();
    }
    _buildCostLine();
    setVisible(false);
    return m_pQuestion != nullptr && m_pInfo != nullptr && m_pCost != nullptr;
}

void CCorpseOtherTool::_buildTexts() {
    const float height = m_pBoard->getContentSize().height;
    m_pQuestion =
        makeBoardLabel(m_stPanel.szQuestion, 30.0f, engine::Point(0.0f, 0.0f), engine::Point(50.0f, height - 80.0f));
    m_pInfo = makeBoardLabel(m_stPanel.szInfo, 20.0f, engine::Point(0.0f, 0.0f), engine::Point(50.0f, height - 100.0f));
    if (m_pQuestion != nullptr) {
        m_pBoard->addChild(m_pQuestion, 0, kLabelTag);
    }
    if (m_pInfo != nullptr) {
        m_pBoard->addChild(m_pInfo, 0, kLabelTag);
    }
}

void CCorpseOtherTool::_buildButtons() {
    // m_nOkState keeps the starting state for each showing, while m_nOkButtonState changes with
    // the judge's answers.
    m_nOkState = m_stPanel.bJudge ? kAskJudge : kClose;
    m_nOkButtonState = m_nOkState;
    m_pOk = CKXButton::createWithSpriteFrameName("OK.png", "OK.png");
    if (m_pOk != nullptr) {
        m_pOk->setScale(0.8f);
        m_pOk->setPosition(m_pBoard->getContentSize().width - 96.0f, 53.0f);
        m_pOk->setDelegate(this);
        m_pOk->registerEvent(E_EVENT_KXLAYER_DOWN, kxlayer_selector(CCorpseOtherTool::yesBuy));
        m_pBoard->addChild(m_pOk, 0, kOkTag);
    }
    CKXButton* cancel = CKXButton::createWithSpriteFrameName("Cancel.png");
    if (cancel != nullptr) {
        cancel->setScaleX(0.64f);
        cancel->setScaleY(0.56f);
        cancel->setPosition(120.0f, 53.0f);
        cancel->setDelegate(this);
        cancel->registerEvent(E_EVENT_KXLAYER_DOWN, kxlayer_selector(CCorpseOtherTool::noBuy));
        m_pBoard->addChild(cancel, 0, kCancelTag);
    }
}

void CCorpseOtherTool::_buildCostLine() {
    // In UTF-8 the fixed characters take 9 bytes and an int at most 11, so with the terminator at
    // most 21 of the 64 bytes are used.
    char text[64];
    std::snprintf(text, sizeof(text), "花费%d个", m_stPanel.nCost);
    m_pCost = makeBoardLabel(text, 20.0f, engine::Point(0.0f, 0.5f), engine::Point(130.0f, 95.0f));
    m_pCostIcon = engine::Sprite::createWithSpriteFrameName("Diamond.png");
    if (m_pCost != nullptr) {
        m_pBoard->addChild(m_pCost);
    }
    if (m_pCostIcon != nullptr) {
        m_pCostIcon->setPosition(230.0f, 95.0f);
        m_pCostIcon->setScale(0.7f);
        m_pBoard->addChild(m_pCostIcon, 0, kCostIconTag);
    }
    // A cost of 0 hides both the text and the diamond.
    setBDecorate(m_stPanel.nCost != 0);
}

void CCorpseOtherTool::setUpdate(bool update) {
    setTouchEnabled(update);
    // After answer 1 the button carries kClose; without this reset, OK on a reopened panel would
    // report success without asking the judge.
    if (update) {
        m_nOkButtonState = m_nOkState;
    }
}

bool CCorpseOtherTool::onTouchBegan(engine::Touch* touch) {
    if (!m_stPanel.bCloseOutside || !isReallyVisible(this)) {
        return false;
    }
    // The board's box is in the panel's own coordinates, so the touch is converted to them before
    // the test.
    if (m_pBoard->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch))) {
        return false;
    }
    _callEvent(m_aEnd[kEndClosed]);
    setShow(false);
    return true;
}

void CCorpseOtherTool::registerJudgeEvent(int slot, engine::Ref* target, SEL_CorpsePanelJudge judge) {
    // The target changes even when the slot number is then ignored.
    m_pTarget = target;
    if (slot == 0 || slot == 1) {
        m_aJudge[static_cast<std::size_t>(slot)] = judge;
    }
}

void CCorpseOtherTool::registerEndEvent(int slot, engine::Ref* target, SEL_CorpsePanelEvent event) {
    m_pTarget = target;
    m_aEnd[static_cast<std::size_t>(endSlot(slot))] = event;
}

void CCorpseOtherTool::registerJudgeBackEvent(int slot, engine::Ref* target, SEL_CorpsePanelEvent event) {
    m_pTarget = target;
    m_aJudgeBack[static_cast<std::size_t>(endSlot(slot))] = event;
}

void CCorpseOtherTool::UnRegisterEndEvent(int slot) {
    // Unlike registerEndEvent, a number outside 0 to 2 is ignored here and does not fall to slot
    // 2.
    if (slot >= 0 && slot <= 2) {
        m_aEnd[static_cast<std::size_t>(slot)] = nullptr;
    }
}

void CCorpseOtherTool::resetPanel() {
    m_pQuestion->setString(m_stPanel.szQuestion);
}

void CCorpseOtherTool::setBDecorate(bool show) {
    if (m_pCostIcon != nullptr) {
        m_pCostIcon->setVisible(show);
    }
    m_pCost->setVisible(show);
}

void CCorpseOtherTool::yesBuy(CKXLayer* /*button*/) {
    PlayAudioEffect(kClickSound, false);
    if (m_nOkButtonState != kAskJudge) {
        _closeWithSuccess();
        return;
    }
    engine::Ref* target = m_pTarget.get();
    // With the owner gone or no judge registered, OK does nothing more and the panel stays open.
    if (target == nullptr || m_aJudge[1] == nullptr) {
        return;
    }
    _onJudgeAnswer((target->*m_aJudge[1])(this));
}

void CCorpseOtherTool::_onJudgeAnswer(int answer) {
    switch (answer) {
    case 1:
        // The callback runs before the text is set, so the success text replaces anything it
        // writes to the question. The next OK closes through _closeWithSuccess, which calls end 1
        // again.
        _callEvent(m_aEnd[kEndSucceeded]);
        m_pQuestion->setString(m_stPanel.szSuccess);
        m_nOkButtonState = kClose;
        return;
    case 2:
        // Here the text is set first, so judge-back 0 can still replace it.
        m_pQuestion->setString(m_stPanel.szFail);
        _callEvent(m_aJudgeBack[0]);
        return;
    case 3: m_pQuestion->setString(m_stPanel.szOther); return;
    case 0: return;
    case -1: _closeWithSuccess(); return;
    default: setShow(false); return;
    }
}

void CCorpseOtherTool::noBuy(CKXLayer* /*button*/) {
    PlayAudioEffect(kClickSound, false);
    _callEvent(m_aEnd[kEndCancelled]);
    _callEvent(m_aEnd[kEndClosed]);
    setShow(false);
}

void CCorpseOtherTool::_closeWithSuccess() {
    _callEvent(m_aEnd[kEndSucceeded]);
    _callEvent(m_aEnd[kEndClosed]);
    setShow(false);
}

void CCorpseOtherTool::_callEvent(SEL_CorpsePanelEvent event) {
    // The owner is not retained, so the weak pointer is read afresh for each event.
    engine::Ref* target = m_pTarget.get();
    if (target != nullptr && event != nullptr) {
        (target->*event)(this);
    }
}

}  // namespace CJQ
