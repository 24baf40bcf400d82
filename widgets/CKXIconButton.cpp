#include "widgets/CKXIconButton.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "widgets/KXCommon.h"

namespace {

engine::SpriteFrame* frameByName(const char* name) {
    return name != nullptr ? GetSpriteFrame(name) : nullptr;
}

}  // namespace

CKXIconButton* CKXIconButton::createWithSpriteFrameName(const char* background, const char* normal,
                                                        const char* pressed, const char* disabled) {
    auto* button = new CKXIconButton();
    if (!button->_initWithFrames(frameByName(background), frameByName(normal), frameByName(pressed),
                                 frameByName(disabled))) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool CKXIconButton::_initWithFrames(engine::SpriteFrame* background, engine::SpriteFrame* normal,
                                    engine::SpriteFrame* pressed, engine::SpriteFrame* disabled) {
    if (normal == nullptr || background == nullptr) {
        engine::log("[Error][CKXIconButton::init]");
        return false;
    }
    m_tNormalFrame.set(normal);
    m_tPressedFrame.set(pressed);
    m_tDisabledFrame.set(disabled);
    m_bHasPressedFrame = pressed != nullptr;
    m_bHasDisabledFrame = disabled != nullptr;

    m_pIconSprite = engine::Sprite::createWithSpriteFrame(normal);
    m_pBGSprite = engine::Sprite::createWithSpriteFrame(background);
    if (m_pIconSprite == nullptr || m_pBGSprite == nullptr) {
        return false;
    }
    addChild(m_pIconSprite, 0, E_TAG_KXICONBUTTON_ICON);
    addChild(m_pBGSprite, 0, E_TAG_KXICONBUTTON_BG);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    setContentSize(engine::Size(0.0f, 0.0f));
    return true;
}

void CKXIconButton::setTouchEnabled(bool enabled) {
    if (m_bHasDisabledFrame) {
        m_pIconSprite->setDisplayFrame(enabled ? m_tNormalFrame.get() : m_tDisabledFrame.get());
    }
    if (!enabled) {
        clearTouchRecord();
    }
    CKXLayer::setTouchEnabled(enabled);
}

void CKXIconButton::setLayerHighed(bool highlighted) {
    if (highlighted == m_bHighlighted) {
        return;
    }
    if (m_bHasPressedFrame) {
        m_pIconSprite->setDisplayFrame(highlighted ? m_tPressedFrame.get() : m_tNormalFrame.get());
    }
    CKXButton::applyPressEffect(m_pIconSprite, effectFlags, highlighted);
    if (m_bBGFollows) {
        CKXButton::applyPressEffect(m_pBGSprite, effectFlags, highlighted);
    }
    m_bHighlighted = highlighted;
}

bool CKXIconButton::isResponseDownEvent() {
    return _isTouchOnChild(m_pIconSprite);
}

bool CKXIconButton::isResponseUpEvent() {
    return _isTouchOnChild(m_pIconSprite);
}

void CKXIconButton::setOpacity(std::uint8_t opacity) {
    if (opacity == m_iOpacity) {
        return;
    }
    m_pIconSprite->setOpacity(opacity);
    m_pBGSprite->setOpacity(opacity);
    m_iOpacity = opacity;
    CKXLayer::setOpacity(opacity);
}

void CKXIconButton::setBGSpriteWithFrameName(const char* name) {
    if (name != nullptr) {
        SetSpriteDisplayFrame(m_pBGSprite, name);
    }
}

void CKXIconButton::setNormalStateFrameName(const char* name) {
    engine::SpriteFrame* frame = frameByName(name);
    if (frame == nullptr) {
        return;
    }
    m_tNormalFrame.set(frame);
    const bool pressedShowing = m_bHasPressedFrame && m_bHighlighted;
    if (isStateEnabled() && !pressedShowing) {
        m_pIconSprite->setDisplayFrame(frame);
    }
}

engine::Size CKXIconButton::getButtonSize(int tag) const {
    const engine::Node* child = getChildByTag(tag);
    return child != nullptr ? child->getBoundingBox().size : engine::Size();
}

bool CKXIconButton::isInBoundingbox(const engine::Point& worldPoint) const {
    return m_pIconSprite->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}
