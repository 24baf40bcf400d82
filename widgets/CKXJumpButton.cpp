/*
 * Wraps an effect button in a background and makes its normal sprite hop. Delegate and event calls
 * are forwarded to the inner button, and each use of it goes through getInnerButton, which gives
 * null once it has been removed. Entering the scene, showing the button and switching hopping on
 * start the hop; their opposites stop it. m_bJump records whether hopping is wanted, so leaving
 * the scene or hiding does not clear it.
 */
#include "widgets/CKXJumpButton.h"

#include "engine/JumpBy.h"
#include "engine/RepeatForever.h"
#include "engine/Sprite.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXEffectButton.h"

namespace {

// Tags of the jump button's two children.
constexpr int kBackgroundTag = -99;
constexpr int kInnerTag = -100;

// A resting icon stands this high above the base of its hop.
const engine::Point kRestPosition(0.0f, 8.0f);

}  // namespace

CKXJumpButton* CKXJumpButton::createWithSpriteFrameName(const char* background, const char* normal,
                                                        const char* selected, const char* disabled) {
    engine::Sprite* backgroundSprite =
        background != nullptr ? engine::Sprite::createWithSpriteFrameName(background) : nullptr;
    CKXEffectButton* inner = CKXEffectButton::createWithSpriteFrameName(normal, selected, disabled);
    auto* button = new CKXJumpButton();
    if (!button->_initWithParts(backgroundSprite, inner)) {
        // The button has not been autoreleased yet, so a plain delete is right here; after
        // autorelease it would be freed twice.
        delete button;
        return nullptr;
    }
    button->autorelease();
    return button;
}

bool CKXJumpButton::_initWithParts(engine::Sprite* background, CKXEffectButton* inner) {
    if (background == nullptr || inner == nullptr || !engine::Layer::init()) {
        return false;
    }
    background->setPosition(0.0f, 0.0f);
    addChild(background, 0, kBackgroundTag);
    m_pInnerButton = inner;
    inner->setPosition(1.0f, 3.0f);
    addChild(inner, 0, kInnerTag);
    // The hopping sprite hides during a press, leaving only the selected sprite in view.
    inner->setNormalCloseWhenBtnDown(true);
    inner->getNormalSprite()->setPosition(m_bJump ? engine::Point(0.0f, 0.0f) : kRestPosition);
    return true;
}

void CKXJumpButton::onEnter() {
    if (m_bJump) {
        _startJump();
    }
    engine::Layer::onEnter();
}

void CKXJumpButton::onExit() {
    _stopJump();
    engine::Layer::onExit();
}

void CKXJumpButton::setDelegate(engine::Ref* delegate) {
    if (CKXEffectButton* inner = getInnerButton()) {
        inner->setDelegate(delegate);
    }
}

void CKXJumpButton::registerEvent(std::uint32_t eventId, SEL_KXLayerEvent callback) {
    if (CKXEffectButton* inner = getInnerButton()) {
        inner->registerEvent(eventId, callback);
    }
}

void CKXJumpButton::unregisterEvent(std::uint32_t eventId) {
    if (CKXEffectButton* inner = getInnerButton()) {
        inner->unregisterEvent(eventId);
    }
}

void CKXJumpButton::setShow(bool show) {
    setVisible(show);
    if (!m_bJump) {
        return;
    }
    if (show) {
        _startJump();
    } else {
        _stopJump();
    }
}

void CKXJumpButton::setJump(bool jump) {
    // Asking for the state already set leaves a running hop undisturbed instead of restarting it
    // from the ground.
    if (jump == m_bJump) {
        return;
    }
    if (jump) {
        _startJump();
    } else {
        _stopJump();
    }
    m_bJump = jump;
}

CKXEffectButton* CKXJumpButton::getInnerButton() const {
    CKXEffectButton* inner = m_pInnerButton.get();
    // A live pointer is not enough: a removed button may still be held elsewhere, so it must also
    // still be a child of this one.
    return inner != nullptr && inner->getParent() == this ? inner : nullptr;
}

void CKXJumpButton::_startJump() {
    CKXEffectButton* inner = getInnerButton();
    if (inner == nullptr) {
        return;
    }
    engine::Sprite* sprite = inner->getNormalSprite();
    // Several paths can start the hop in a row, so the old action is stopped first; two at once
    // would both move the sprite. The position is reset because JumpBy works from where the sprite
    // stands.
    sprite->stopAllActions();
    sprite->setPosition(0.0f, 0.0f);
    // Two jumps in one second without sideways travel: the sprite is 8 up at 0.25 s and 0.75 s,
    // and back at 0 at 0.5 s and 1 s.
    sprite->runAction(engine::RepeatForever::create(engine::JumpBy::create(1.0f, engine::Point(0.0f, 0.0f), 8.0f, 2)));
}

void CKXJumpButton::_stopJump() {
    CKXEffectButton* inner = getInnerButton();
    if (inner == nullptr) {
        return;
    }
    engine::Sprite* sprite = inner->getNormalSprite();
    sprite->stopAllActions();
    sprite->setPosition(kRestPosition);
}
