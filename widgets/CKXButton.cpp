/*
 * Draws a button with a single sprite whose frame, tint and scale follow the pressed and enabled
 * state. Both factories turn names into frames and end in initWithSpriteFrame, which fills
 * m_tFrames and creates m_pSprite. The state methods then let m_tFrames pick the frame and pass
 * the call on to CKXLayer where the base has work of its own. They use m_pSprite without a null
 * check, so a successful init must come first.
 */
#include "widgets/CKXButton.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "widgets/KXCommon.h"

namespace {

constexpr float kPressedScale = 1.1f;
const engine::Color3B kPressedColour(166, 166, 166);
const engine::Color3B kRestingColour(255, 255, 255);

// Loads a whole image as a frame; no file means no frame.
engine::SpriteFrame* frameByTexture(const char* file) {
    return file != nullptr ? GetSpriteFrameWithTexName(file) : nullptr;
}

}  // namespace

CKXButton* CKXButton::createWithSpriteFrameName(const char* normal, const char* pressed, const char* disabled) {
    return engine::createWith(new CKXButton(), &CKXButton::initWithSpriteFrameName, normal, pressed, disabled);
}

CKXButton* CKXButton::create(const char* normal, const char* pressed, const char* disabled) {
    return engine::create(new CKXButton(), normal, pressed, disabled);
}

bool CKXButton::init(const char* normal, const char* pressed, const char* disabled) {
    return initWithSpriteFrame(frameByTexture(normal), frameByTexture(pressed), frameByTexture(disabled));
}

bool CKXButton::initWithSpriteFrameName(const char* normal, const char* pressed, const char* disabled) {
    return initWithSpriteFrame(CKXStateFrames::frameByName(normal), CKXStateFrames::frameByName(pressed),
                               CKXStateFrames::frameByName(disabled));
}

bool CKXButton::initWithSpriteFrame(engine::SpriteFrame* normal, engine::SpriteFrame* pressed,
                                    engine::SpriteFrame* disabled) {
    // Only the normal frame is required, because the sprite is created from it; a null pressed or
    // disabled frame is stored as it is.
    if (normal == nullptr) {
        engine::log("[Error][CKXButton::init]");
        return false;
    }
    m_tFrames.set(normal, pressed, disabled);
    m_pSprite = engine::Sprite::createWithSpriteFrame(normal);
    if (m_pSprite == nullptr) {
        return false;
    }
    addChild(m_pSprite, 0, E_TAG_KXEFFECTBUTTON_NORMAL);
    _centreOnPictures();
    return true;
}

void CKXButton::setTouchEnabled(bool enabled) {
    m_tFrames.showEnabled(m_pSprite, enabled);
    if (!enabled) {
        clearTouchRecord();
    }
    CKXLayer::setTouchEnabled(enabled);
}

void CKXButton::setLayerHighed(bool highlighted) {
    // A repeated call with the same state does nothing, so effectFlags is read only when the state
    // flips. Bits changed during a press therefore take part in its release.
    if (highlighted == m_bHighlighted) {
        return;
    }
    m_tFrames.showPressed(m_pSprite, highlighted);
    applyPressEffect(m_pSprite, effectFlags, highlighted);
    m_bHighlighted = highlighted;
}

// The bits are independent: flags 3 both enlarges and tints. The resting values are absolute,
// scale 1.0 and white, so with a bit set a release overwrites any scale or colour given to the
// sprite elsewhere.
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

// The current enabled and highlighted states go along, so that the new frame can be matched to the
// look on screen.
void CKXButton::setNormalStateFrameName(const char* name) {
    m_tFrames.replaceNormal(m_pSprite, name, isStateEnabled(), m_bHighlighted);
}

void CKXButton::setSelectedStateFrameName(const char* name) {
    m_tFrames.replacePressed(m_pSprite, name, isStateEnabled(), m_bHighlighted);
}

void CKXButton::setDisabledStateFrameName(const char* name) {
    m_tFrames.replaceDisabled(m_pSprite, name, isStateEnabled());
}

engine::Size CKXButton::getButtonSize() const {
    // A picture of 100 by 40 reports 110 by 44 while enlarged by a press.
    return m_pSprite->getBoundingBox().size;
}

bool CKXButton::isInBoundingbox(const engine::Point& worldPoint) const {
    // The sprite's box is in the button's coordinates, so the point is converted to the button's
    // space, not the sprite's.
    return m_pSprite->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}
