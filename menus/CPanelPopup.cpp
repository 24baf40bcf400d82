/*
 * Builds the shared parts of a modal popup and gives subclasses the spring, the rest and the hit
 * test for its panel. _initPanel must succeed before the other methods run, since they use the
 * panel it makes.
 */
#include "menus/CPanelPopup.h"

#include "engine/LayerColor.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "widgets/CKXLayer.h"

#include <vector>

namespace {

constexpr float kRestScale = 0.1f;
constexpr float kOpenTime = 0.25f;
constexpr float kStepTime = 0.07f;
constexpr std::uint8_t kDarkAlpha = 192;
const engine::Point kPopupPlace(480.0f, 320.0f);
// The negative of kPopupPlace: 480 - 480 and 320 - 320 put the covers' origin at the screen's
// corner, so change the two together.
const engine::Point kCoverPlace(-480.0f, -320.0f);

}  // namespace

bool CPanelPopup::_initPanel(const char* panelFrame) {
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dark = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDarkAlpha));
    m_pPanel = engine::Sprite::createWithSpriteFrameName(panelFrame);
    if (shield == nullptr || dark == nullptr || m_pPanel == nullptr) {
        return false;
    }
    shield->setShield(true);
    shield->setPosition(kCoverPlace);
    addChild(shield);
    dark->setPosition(kCoverPlace);
    addChild(dark);
    m_pPanel->setScale(kRestScale);
    addChild(m_pPanel);
    setPosition(kPopupPlace);
    setStateEnabled(true);
    return true;
}

void CPanelPopup::_springPanel(float first, std::initializer_list<float> steps) {
    // A first scale of 1.1 with steps 0.9 and 1.0 takes 0.25 + 2 * 0.07 = 0.39 s and ends at 1.0;
    // the last value given is the size that stays.
    std::vector<engine::FiniteTimeAction*> actions{engine::ScaleTo::create(kOpenTime, first)};
    for (float scale : steps) {
        actions.push_back(engine::ScaleTo::create(kStepTime, scale));
    }
    // Ends a spring still running, so that two sequences don't drive the scale at once.
    m_pPanel->stopAllActions();
    m_pPanel->runAction(engine::Sequence::create(actions));
}

void CPanelPopup::_restPanel() {
    m_pPanel->stopAllActions();
    m_pPanel->setScale(kRestScale);
}

bool CPanelPopup::_isOnPanel(const engine::Touch* touch) const {
    // The panel's box is in the space of its parent, the popup, so the touch is converted to the
    // popup's space and not to the panel's.
    return m_pPanel->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}
