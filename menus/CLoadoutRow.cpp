/*
 * Builds a row's icon and sparkle and carries the icon through a drag. _liftIcon hands the icon to
 * the running screen, _followTouch moves it by the touch's steps, and _returnIcon has to end the
 * drag, on release and on cancel alike, because it removes the ghost and takes the icon back. In
 * between, the row holds the icon only by the weak m_pIcon, as the screen is then its parent.
 */
#include "menus/CLoadoutRow.h"

#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "frame/KXAudio.h"
#include "menus/CItemSelectMain.h"
#include "menus/LoadoutEffects.h"
#include "widgets/CKXButton.h"

namespace {

constexpr unsigned kClickSound = 18;
constexpr int kFlashZ = 16383;
const engine::Point kIconPlace(CLoadoutRow::kIconX, CLoadoutRow::kIconY);

}  // namespace

bool CLoadoutRow::_initIconAndFlash(const IconHandlers& handlers) {
    CKXButton* icon = CKXButton::createWithSpriteFrameName("Lock.png");
    m_pFlash = engine::Sprite::createWithSpriteFrameName("Effect_LvUp_1.png");
    if (icon == nullptr || m_pFlash == nullptr) {
        return false;
    }
    m_pIcon = icon;
    icon->setPosition(kIconPlace);
    icon->setDelegate(this);
    icon->registerKXDownEvent(handlers.down);
    icon->registerEvent(E_EVENT_KXLAYER_MOVED, handlers.moved);
    icon->registerEvent(E_EVENT_KXLAYER_UP, handlers.up);
    icon->registerEvent(E_EVENT_KXLAYER_CANCELLED, handlers.cancelled);
    icon->registerEvent(E_EVENT_KXLAYER_STILL_UP, handlers.tapped);
    addChild(icon, kIconZ);
    m_pFlash->setPosition(kIconPlace);
    m_pFlash->setOpacity(0);
    addChild(m_pFlash, kFlashZ);
    return true;
}

bool CLoadoutRow::_liftIcon(CKXLayer* sender, const std::string& ghostFrame) {
    CItemSelectMain* screen = CItemSelectMain::running();
    if (screen == nullptr) {
        return false;
    }
    PlayAudioEffect(kClickSound, false);
    // Leaving the row makes the icon forget its touch: keep it for the list's claim.
    engine::Touch* touch = sender->getCurrentTouch();
    // A ghost that cannot be made just leaves the place empty; the drag goes on.
    if (engine::Sprite* ghost = engine::Sprite::createWithSpriteFrameName(ghostFrame)) {
        ghost->setPosition(sender->getPosition());
        addChild(ghost, 0, kTagGhost);
    }
    // Comes after the ghost has copied the position, since this rewrites it in the screen's
    // coordinates.
    _moveKeepingPlace(sender, screen, kDragZ);
    // The list would scroll under the finger and take the touch away: the icon keeps it.
    engine::TouchDispatcher::getInstance()->cancelOtherClaimers(touch, sender);
    return true;
}

void CLoadoutRow::_followTouch(CKXLayer* sender) {
    sender->setPosition(sender->getPosition() + sender->getCurrentTouch()->getDelta());
}

engine::Point CLoadoutRow::_returnIcon() {
    removeChildByTag(kTagGhost);
    CKXButton* icon = m_pIcon.get();
    if (icon == nullptr) {
        return engine::Point();
    }
    // Read before the icon goes home, or the drop point would be lost.
    const engine::Point released = icon->getParent()->convertToWorldSpace(icon->getPosition());
    if (icon->getParent() != this) {
        _moveKeepingPlace(icon, this, kIconZ);
    }
    icon->setPosition(kIconPlace);
    return released;
}

void CLoadoutRow::_playFlash() {
    runLevelUpSparkle(m_pFlash, 0.0f, 0.1f);
}

// The old parent turns the position into world coordinates and the new one turns it back. The
// retain keeps the node alive while it has no parent, and removing it without cleanup keeps its
// actions.
void CLoadoutRow::_moveKeepingPlace(engine::Node* node, engine::Node* parent, int z) {
    const engine::Point world = node->getParent()->convertToWorldSpace(node->getPosition());
    node->retain();
    node->removeFromParentAndCleanup(false);
    node->setPosition(parent->convertToNodeSpace(world));
    parent->addChild(node, z);
    node->release();
}
