#include "frame/CGuide.h"

#include "engine/Animate.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/JumpBy.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Place.h"
#include "engine/RepeatForever.h"
#include "engine/SaturatingCast.h"
#include "engine/ScaleBy.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/TintTo.h"
#include "engine/Touch.h"
#include "frame/CGameManager.h"
#include "frame/CActionStopTarget.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <limits>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr std::uint32_t kDefaultMoveSpeed = 80;
// The front half of a CKXLabelTTF, which carries the prompt's tint.
constexpr int kLabelFrontTag = 1;
// Tag of the prompt's tint, so a new show replaces it instead of stacking.
constexpr int kPromptTintTag = 0x6775;
// Where the arrow rests beside the prompt, in the prompt's coordinates.
const engine::Point kArrowRest(140.0f, 0.0f);
// The highlight's picture is 100 x 100 units; it is scaled to the window.
constexpr float kScopeSide = 100.0f;
// The counter's top, where a distance past its range saturates: no float
// distance in range truncates to it.
constexpr std::uint32_t kDistancePastRange = std::numeric_limits<std::uint32_t>::max();

}  // namespace

CGuide* CGuide::create(std::uint32_t type, const engine::Point& from, const engine::Point& to) {
    return engine::create(new CGuide(), type, from, to);
}

bool CGuide::init(std::uint32_t type, const engine::Point& from, const engine::Point& to) {
    engine::log("CGuide::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_tFromPoint = from;
    m_tToPoint = to;
    m_iGuideType = type;

    m_pScope = engine::Sprite::createWithSpriteFrameName("SelectScope.png");
    m_pFinger = engine::Sprite::createWithSpriteFrameName("Finger_2.png");
    m_pTextBand = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192), 960.0f, 92.0f);
    m_pPromptBand = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192), 200.0f, 64.0f);
    m_pTextLabel = CKXLabelTTF::create("resume", kFont, 40.0f, engine::Size(920.0f, 100.0f),
                                       engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    m_pContinueLabel = CKXLabelTTF::create("点击继续", kFont, 48.0f, engine::Size(350.0f, 100.0f),
                                           engine::TextHAlignment::Center, engine::TextVAlignment::Center);
    m_pArrow = engine::Sprite::createWithSpriteFrameName("arrow.png");
    if (m_pScope == nullptr || m_pFinger == nullptr || m_pTextBand == nullptr || m_pPromptBand == nullptr ||
        m_pTextLabel == nullptr || m_pContinueLabel == nullptr || m_pArrow == nullptr) {
        return false;
    }

    m_pScope->setPosition(from);
    m_pScope->setVisible(false);
    addChild(m_pScope);
    m_pFinger->setPosition(from);
    addChild(m_pFinger);
    m_pTextBand->setPosition(0.0f, 105.0f);
    addChild(m_pTextBand);
    m_pPromptBand->setPosition(380.0f, 320.0f);
    addChild(m_pPromptBand);
    m_pTextLabel->setPosition(500.0f, 150.0f);
    addChild(m_pTextLabel);
    m_pContinueLabel->setPosition(480.0f, 350.0f);
    m_pContinueLabel->setVisible(false);
    addChild(m_pContinueLabel);
    m_pArrow->setScale(0.8f);
    m_pArrow->setPosition(kArrowRest);
    m_pContinueLabel->addChild(m_pArrow);

    setStateEnabled(true);
    return true;
}

bool CGuide::onTouchBegan(engine::Touch* touch) {
    if (!_isInTouchRect(convertTouchToNodeSpace(touch))) {
        return true;
    }
    if (m_pCallTarget == nullptr || m_pfnCallback == nullptr) {
        return false;
    }
    return (m_pCallTarget->*m_pfnCallback)(this);
}

void CGuide::setUpdate(bool update) {
    if (!update) {
        m_pFinger->stopAllActions();
        _releaseBattle();
        return;
    }
    if (!_isInBattle()) {
        SetKXLabelTTFColor(m_pTextLabel, 4);
        SetKXLabelTTFColor(m_pContinueLabel, 4);
    }
    _runPointer();
    _runArrow();
    _runScope();
    _holdBattle();
}

void CGuide::setInfo(std::uint32_t type, const engine::Point& from, const engine::Point& to) {
    m_iGuideType = type;
    m_tFromPoint = from;
    m_tToPoint = to;
    m_iMoveSpeed = kDefaultMoveSpeed;
}

void CGuide::setText(const std::string& text) {
    m_pTextLabel->setString(text);
}

void CGuide::setTouchRect(bool centred, const engine::Rect& rect, bool showScope) {
    m_bShowScope = showScope;
    m_tTouchRect = rect;
    if (centred) {
        m_tTouchRect.origin =
            engine::Point(rect.origin.x - rect.size.width / 2.0f, rect.origin.y - rect.size.height / 2.0f);
    }
}

void CGuide::_runPointer() {
    m_pFinger->stopAllActions();
    m_pFinger->setPosition(m_tFromPoint);
    m_pContinueLabel->stopAllActions();
    switch (m_iGuideType) {
    case E_GUIDE_TYPE_INDICATOR:
        m_pFinger->setVisible(true);
        SetSpriteDisplayFrame(m_pFinger, "indicator.png");
        m_pFinger->setAnchorPoint(engine::Point(0.5f, 0.0f));
        reorderChild(m_pFinger, 1);
        m_pFinger->runAction(
            engine::RepeatForever::create(engine::JumpBy::create(0.5f, engine::Point(0.0f, 0.0f), 15.0f, 1)));
        m_pContinueLabel->setVisible(false);
        break;
    case E_GUIDE_TYPE_TAP: _runFinger(); break;
    case E_GUIDE_TYPE_DRAG: _runDrag(); break;
    default: _runPrompt(); break;
    }
}

void CGuide::_runFinger() {
    m_pFinger->setVisible(true);
    SetSpriteDisplayFrame(m_pFinger, "Finger_2.png");
    m_pFinger->setAnchorPoint(engine::Point(0.1f, 0.9f));
    reorderChild(m_pFinger, 0);
    m_pFinger->runAction(
        engine::RepeatForever::create(engine::Animate::create(createWithSpriteFrameName("Finger_", 2, 0.5f))));
    m_pContinueLabel->setVisible(false);
}

// The drag takes whole seconds: the distance, truncated, divided by the speed with
// the remainder dropped, so a drag shorter than one second's travel moves at once.
// A distance past the counter's range, or not a number, moves at once too.
void CGuide::_runDrag() {
    m_pFinger->setVisible(true);
    // After an indicator step the sprite still shows the indicator's picture.
    SetSpriteDisplayFrame(m_pFinger, "Finger_2.png");
    m_pFinger->setAnchorPoint(engine::Point(0.1f, 0.9f));
    const auto distance = engine::saturatingCast<std::uint32_t>(m_tFromPoint.distance(m_tToPoint));
    const bool timed = m_iMoveSpeed != 0 && distance != kDistancePastRange;
    const std::uint32_t seconds = timed ? distance / m_iMoveSpeed : 0;
    m_pFinger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::DelayTime::create(0.4f), engine::CallFunc::create(this, callfunc_selector(CGuide::_showFingerDown)),
        engine::DelayTime::create(0.2f), engine::MoveTo::create(static_cast<float>(seconds), m_tToPoint),
        engine::DelayTime::create(0.2f), engine::CallFunc::create(this, callfunc_selector(CGuide::_showFingerUp)),
        engine::DelayTime::create(0.3f), engine::Place::create(m_tFromPoint))));
    m_pContinueLabel->setVisible(false);
}

void CGuide::_runPrompt() {
    m_pFinger->setVisible(false);
    m_pContinueLabel->setVisible(true);
    engine::Node* front = m_pContinueLabel->getChildByTag(kLabelFrontTag);
    front->stopActionByTag(kPromptTintTag);
    engine::Action* tint = engine::RepeatForever::create(engine::Sequence::create(
        engine::TintTo::create(0.5f, 255, 255, 255), engine::TintTo::create(0.5f, 250, 215, 0)));
    tint->setTag(kPromptTintTag);
    front->runAction(tint);
}

// A hop stopped halfway leaves the arrow in the air; it starts again from its
// resting place so that re-arming the overlay does not let it climb.
void CGuide::_runArrow() {
    m_pArrow->stopAllActions();
    m_pArrow->setPosition(kArrowRest);
    const bool prompting = m_pContinueLabel->isVisible();
    if (prompting) {
        m_pArrow->runAction(
            engine::RepeatForever::create(engine::JumpBy::create(0.5f, engine::Point(0.0f, 0.0f), 10.0f, 1)));
    }
    m_pPromptBand->setVisible(prompting);
}

void CGuide::_runScope() {
    m_pScope->setVisible(m_bShowScope);
    m_pScope->stopAllActions();
    if (!m_bShowScope) {
        return;
    }
    m_pScope->setPosition(m_tFromPoint);
    m_pScope->setScaleX(m_tTouchRect.size.width / kScopeSide);
    m_pScope->setScaleY(m_tTouchRect.size.height / kScopeSide);
    m_pScope->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleBy::create(0.4f, 1.06f), engine::ScaleBy::create(0.4f, 0.943396f))));
}

bool CGuide::_isInTouchRect(const engine::Point& point) const {
    if (m_tTouchRect.size.width <= 0.0f || m_tTouchRect.size.height <= 0.0f) {
        return false;
    }
    return m_tTouchRect.containsPoint(point);
}

// Read without creating the manager: the overlay also gets here while leaving.
bool CGuide::_isInBattle() {
    const CGameManager* manager = CGameManager::existingInstance();
    return manager != nullptr && manager->m_iCurrState == E_SCENE_GAME;
}

// The battle is reached through the game manager's layer of the battle state,
// which is null while the battle is still being created.
CActionStopTarget* CGuide::_currentBattle() {
    if (!_isInBattle()) {
        return nullptr;
    }
    return dynamic_cast<CActionStopTarget*>(CGameManager::existingInstance()->getSceneLayer(E_SCENE_GAME));
}

void CGuide::_holdBattle() {
    CActionStopTarget* battle = _currentBattle();
    if (battle != nullptr) {
        battle->setActionStop(true);
        m_bHoldingBattle = true;
    }
}

// Only the hold this overlay placed is released: the overlay of the screen that
// leaves as the battle starts must not release a hold of the battle's own.
void CGuide::_releaseBattle() {
    if (!m_bHoldingBattle) {
        return;
    }
    m_bHoldingBattle = false;
    CActionStopTarget* battle = _currentBattle();
    if (battle != nullptr) {
        battle->setActionStop(false);
    }
}

void CGuide::_showFingerDown() {
    SetSpriteDisplayFrame(m_pFinger, "Finger_1.png");
}

void CGuide::_showFingerUp() {
    SetSpriteDisplayFrame(m_pFinger, "Finger_2.png");
}
