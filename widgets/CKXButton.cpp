#include "widgets/CKXButton.h"

#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "widgets/KXCommon.h"

namespace {

constexpr float kPressedScale = 1.1f;
const engine::Color3B kPressedColour(166, 166, 166);
const engine::Color3B kRestingColour(255, 255, 255);

// Looks a frame name up; no name means no frame.
engine::SpriteFrame* frameByName(const char* name) {
    return name != nullptr ? GetSpriteFrame(name) : nullptr;
}

// Loads a whole image as a frame; no file means no frame.
engine::SpriteFrame* frameByTexture(const char* file) {
    return file != nullptr ? GetSpriteFrameWithTexName(file) : nullptr;
}

}  // namespace

CKXButton* CKXButton::createWithSpriteFrameName(const char* normal, const char* pressed, const char* disabled) {
    auto* button = new CKXButton();
    if (!button->initWithSpriteFrameName(normal, pressed, disabled)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

CKXButton* CKXButton::create(const char* normal, const char* pressed, const char* disabled) {
    auto* button = new CKXButton();
    if (!button->init(normal, pressed, disabled)) {
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool CKXButton::init(const char* normal, const char* pressed, const char* disabled) {
    return initWithSpriteFrame(frameByTexture(normal), frameByTexture(pressed), frameByTexture(disabled));
}

bool CKXButton::initWithSpriteFrameName(const char* normal, const char* pressed, const char* disabled) {
    return initWithSpriteFrame(frameByName(normal), frameByName(pressed), frameByName(disabled));
}

bool CKXButton::initWithSpriteFrame(engine::SpriteFrame* normal, engine::SpriteFrame* pressed,
                                    engine::SpriteFrame* disabled) {
    if (normal == nullptr) {
        engine::log("[Error][CKXButton::init]");
        return false;
    }
    m_tNormalFrame.set(normal);
    m_tPressedFrame.set(pressed);
    m_tDisabledFrame.set(disabled);
    m_bHasPressedFrame = pressed != nullptr;
    m_bHasDisabledFrame = disabled != nullptr;

    m_pSprite = engine::Sprite::createWithSpriteFrame(normal);
    if (m_pSprite == nullptr) {
        return false;
    }
    addChild(m_pSprite, 0, E_TAG_KXEFFECTBUTTON_NORMAL);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    ignoreAnchorPointForPosition(false);
    setContentSize(engine::Size(0.0f, 0.0f));
    return true;
}

void CKXButton::setTouchEnabled(bool enabled) {
    if (m_bHasDisabledFrame) {
        m_pSprite->setDisplayFrame(enabled ? m_tNormalFrame.get() : m_tDisabledFrame.get());
    }
    if (!enabled) {
        clearTouchRecord();
    }
    CKXLayer::setTouchEnabled(enabled);
}

void CKXButton::setLayerHighed(bool highlighted) {
    if (highlighted == m_bHighlighted) {
        return;
    }
    if (m_bHasPressedFrame) {
        m_pSprite->setDisplayFrame(highlighted ? m_tPressedFrame.get() : m_tNormalFrame.get());
    }
    applyPressEffect(m_pSprite, effectFlags, highlighted);
    m_bHighlighted = highlighted;
}

void CKXButton::applyPressEffect(engine::Sprite* sprite, std::int32_t flags, bool pressed) {
    if ((flags & KXBUTTON_EFFECT_ENLARGE) != 0) {
        sprite->setScale(pressed ? kPressedScale : 1.0f);
    }
    if ((flags & KXBUTTON_EFFECT_GREY) != 0) {
        sprite->setColor(pressed ? kPressedColour : kRestingColour);
    }
}

bool CKXButton::isResponseDownEvent() {
    return _isTouchOnChild(m_pSprite);
}

bool CKXButton::isResponseUpEvent() {
    return _isTouchOnChild(m_pSprite);
}

void CKXButton::setOpacity(std::uint8_t opacity) {
    if (opacity == m_iOpacity) {
        return;
    }
    m_pSprite->setOpacity(opacity);
    m_iOpacity = opacity;
    CKXLayer::setOpacity(opacity);
}

void CKXButton::setNormalStateFrameName(const char* name) {
    engine::SpriteFrame* frame = frameByName(name);
    if (frame == nullptr) {
        return;
    }
    m_tNormalFrame.set(frame);
    const bool pressedShowing = m_bHasPressedFrame && m_bHighlighted;
    if (isStateEnabled() && !pressedShowing) {
        m_pSprite->setDisplayFrame(frame);
    }
}

void CKXButton::setSelectedStateFrameName(const char* name) {
    if (!m_bHasPressedFrame) {
        return;
    }
    engine::SpriteFrame* frame = frameByName(name);
    if (frame == nullptr) {
        return;
    }
    m_tPressedFrame.set(frame);
    if (isStateEnabled() && m_bHighlighted) {
        m_pSprite->setDisplayFrame(frame);
    }
}

void CKXButton::setDisabledStateFrameName(const char* name) {
    if (!m_bHasDisabledFrame) {
        return;
    }
    engine::SpriteFrame* frame = frameByName(name);
    if (frame == nullptr) {
        return;
    }
    m_tDisabledFrame.set(frame);
    if (!isStateEnabled()) {
        m_pSprite->setDisplayFrame(frame);
    }
}

engine::Size CKXButton::getButtonSize() const {
    return m_pSprite->getBoundingBox().size;
}

bool CKXButton::isInBoundingbox(const engine::Point& worldPoint) const {
    return m_pSprite->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}
