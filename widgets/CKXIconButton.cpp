/*
 * Combines an icon that changes frames with its state and a second picture that keeps its own
 * frame. The factory looks up all four frames and _initWithFrames makes the two sprites. State
 * changes go through m_tFrames to the icon alone, while press effects and opacity reach both
 * pictures. Touches are tested against the icon only, so a part of the other picture that sticks
 * out does not respond.
 */
#include "widgets/CKXIconButton.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "widgets/KXCommon.h"

CKXIconButton* CKXIconButton::createWithSpriteFrameName(const char* background, const char* normal, const char* pressed,
                                                        const char* disabled) {
    using Frames = CKXStateFrames;
    return engine::createWith(new CKXIconButton(), &CKXIconButton::_initWithFrames, Frames::frameByName(background),
                              Frames::frameByName(normal), Frames::frameByName(pressed), Frames::frameByName(disabled));
}

bool CKXIconButton::_initWithFrames(engine::SpriteFrame* background, engine::SpriteFrame* normal,
                                    engine::SpriteFrame* pressed, engine::SpriteFrame* disabled) {
    // Both pictures are required. The check comes before anything is created, so a failed button
    // has no children.
    if (normal == nullptr || background == nullptr) {
        engine::log("[Error][CKXIconButton::init]");
        return false;
    }
    m_tFrames.set(normal, pressed, disabled);

    m_pIconSprite = engine::Sprite::createWithSpriteFrame(normal);
    m_pBGSprite = engine::Sprite::createWithSpriteFrame(background);
    if (m_pIconSprite == nullptr || m_pBGSprite == nullptr) {
        return false;
    }
    // Both children have z-order 0, so the order of adding decides the drawing order: the icon
    // goes first to end up underneath.
    addChild(m_pIconSprite, 0, E_TAG_KXICONBUTTON_ICON);
    addChild(m_pBGSprite, 0, E_TAG_KXICONBUTTON_BG);
    _centreOnPictures();
    return true;
}

void CKXIconButton::setTouchEnabled(bool enabled) {
    m_tFrames.showEnabled(m_pIconSprite, enabled);
    if (!enabled) {
        clearTouchRecord();
    }
    CKXLayer::setTouchEnabled(enabled);
}

void CKXIconButton::setLayerHighed(bool highlighted) {
    if (highlighted == m_bHighlighted) {
        return;
    }
    m_tFrames.showPressed(m_pIconSprite, highlighted);
    CKXButton::applyPressEffect(m_pIconSprite, effectFlags, highlighted);
    // The second picture has no pressed frame; it shares only the tint or scale, using the same
    // effectFlags as the icon.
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
    // The stored value starts at 255, so a first call with 255 returns at once.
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
        // The frame goes straight to the sprite and not into m_tFrames, since this picture has one
        // frame for all states.
        SetSpriteDisplayFrame(m_pBGSprite, name);
    }
}

void CKXIconButton::setNormalStateFrameName(const char* name) {
    m_tFrames.replaceNormal(m_pIconSprite, name, isStateEnabled(), m_bHighlighted);
}

engine::Size CKXIconButton::getButtonSize(int tag) const {
    const engine::Node* child = getChildByTag(tag);
    // A tag that matches no child gives a default Size instead of failing.
    return child != nullptr ? child->getBoundingBox().size : engine::Size();
}

bool CKXIconButton::isInBoundingbox(const engine::Point& worldPoint) const {
    return m_pIconSprite->getBoundingBox().containsPoint(convertToNodeSpace(worldPoint));
}
