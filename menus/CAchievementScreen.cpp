/*
 * Raises the achievement list over a screen and covers that screen while the list is up.
 * _initShield must succeed before any press, because the handler uses the hidden shield pair and
 * the depth stored there. The first press builds the list, and later presses show the same one
 * again.
 */
#include "menus/CAchievementScreen.h"

#include "engine/LayerColor.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMain.h"
#include "widgets/CKXLayer.h"

#include <cstdint>

namespace {

constexpr unsigned kClickSound = 18;
constexpr std::uint8_t kDimAlpha = 128;

}  // namespace

void CAchievementScreen::setShieldVisible(bool visible) {
    m_pShield->setVisible(visible);
    m_pDimLayer->setVisible(visible);
}

void CAchievementScreen::addCreateAchievements() {
    if (m_pAchievementMain != nullptr) {
        m_pAchievementMain->AddCreate();
    }
}

void CAchievementScreen::OnAchievementBtnClicked(CKXLayer* /*sender*/) {
    if (m_bClickOnPress) {
        PlayAudioEffect(kClickSound, false);
    }
    setShieldVisible(true);
    if (m_pAchievementMain != nullptr) {
        m_pAchievementMain->setShow(true);
        return;
    }
    // A failed creation leaves the pointer null, so with the shield down again the next press
    // simply tries anew.
    m_pAchievementMain = CAchievementMain::create();
    if (m_pAchievementMain == nullptr) {
        setShieldVisible(false);
        return;
    }
    // The list shares the depth of the shield and the dim layer and joins after them, so it lies
    // on top.
    addChild(m_pAchievementMain, m_iListZ);
}

bool CAchievementScreen::_initShield(int z) {
    m_pShield = CKXLayer::create();
    m_pDimLayer = engine::LayerColor::create(engine::Color4B(0, 0, 0, kDimAlpha));
    if (m_pShield == nullptr || m_pDimLayer == nullptr) {
        return false;
    }
    m_iListZ = z;
    m_pShield->setShield(true);
    m_pShield->setVisible(false);
    addChild(m_pShield, z);
    m_pDimLayer->setVisible(false);
    addChild(m_pDimLayer, z);
    return true;
}
