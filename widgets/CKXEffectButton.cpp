/*
 * Builds a button from separate sprites and changes its look through their visibility alone. The
 * factory makes a sprite per name, and init adds them all as children with only the normal one
 * showing. From then on setLayerHighed handles the pressed look and setTouchEnabled the disabled
 * one, each passing over sprites that are absent or not meant to change.
 */
#include "widgets/CKXEffectButton.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "widgets/CKXButton.h"

namespace {

engine::Sprite* spriteByName(const char* name) {
    return name != nullptr ? engine::Sprite::createWithSpriteFrameName(name) : nullptr;
}

}  // namespace

CKXEffectButton* CKXEffectButton::createWithSpriteFrameName(const char* normal, const char* selected,
                                                            const char* disabled) {
    return engine::createWith(new CKXEffectButton(), &CKXEffectButton::initWithSpriteFrameName, normal, selected,
                              disabled);
}

bool CKXEffectButton::initWithSpriteFrameName(const char* normal, const char* selected, const char* disabled) {
    return init(spriteByName(normal), spriteByName(selected), spriteByName(disabled));
}

bool CKXEffectButton::init(engine::Sprite* normal, engine::Sprite* selected, engine::Sprite* disabled) {
    // Unlike the disabled sprite, the selected one is required: later methods use it without a
    // null check.
    if (normal == nullptr || selected == nullptr) {
        engine::log("[Error][CKXEffectButton::init]");
        return false;
    }
    m_pNormalSprite = normal;
    addChild(normal, 0, E_TAG_KXEFFECTBUTTON_NORMAL);
    m_pSelectedSprite = selected;
    selected->setVisible(false);
    addChild(selected, 0, E_TAG_KXEFFECTBUTTON_SELECTED);
    if (disabled != nullptr) {
        m_pDisabledSprite = disabled;
        disabled->setVisible(false);
        addChild(disabled, 0, E_TAG_KXEFFECTBUTTON_DISABLED);
        m_bHasDisabledSprite = true;
    }
    _centreOnPictures();
    return true;
}

void CKXEffectButton::setTouchEnabled(bool enabled) {
    // Without a disabled sprite the normal one is left alone, so a disabled button still shows a
    // picture.
    if (m_bHasDisabledSprite) {
        m_pNormalSprite->setVisible(enabled);
        m_pDisabledSprite->setVisible(!enabled);
    }
    if (!enabled) {
        m_pSelectedSprite->setVisible(false);
        clearTouchRecord();
    }
    CKXLayer::setTouchEnabled(enabled);
}

void CKXEffectButton::setLayerHighed(bool highlighted) {
    if (highlighted == m_bHighlighted) {
        return;
    }
    m_pSelectedSprite->setVisible(highlighted);
    if (m_bNormalCloseWhenDown) {
        m_pNormalSprite->setVisible(!highlighted);
    }
    m_bHighlighted = highlighted;
}

bool CKXEffectButton::isResponseDownEvent() {
    return _isTouchOnChild(m_pNormalSprite);
}

bool CKXEffectButton::isResponseUpEvent() {
    // If both sprites share a centre and are 40 and 60 wide, a finger 25 to the side misses the
    // normal one (half width 20) but is on the selected one (30), so the press holds.
    return _isTouchOnChild(m_pNormalSprite) || _isTouchOnChild(m_pSelectedSprite);
}

void CKXEffectButton::setNormalCloseWhenBtnDown(bool close) {
    // Only the flag changes here. The release reads it again, so it must still be on then for a
    // normal sprite hidden by the press to come back.
    m_bNormalCloseWhenDown = close;
}
