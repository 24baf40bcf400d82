/*
 * Shows two pictures one after the other on white and then passes control to the loading scene.
 * init sets the first picture and a one-shot timer; that timer's step swaps the picture and sets
 * the next one, whose step leaves the screen. Both pictures share one sprite.
 */
#include "frame/CGameLogo.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "widgets/KXCommon.h"

namespace {
// How long each logo shows.
constexpr float kLogoSeconds = 1.0f;
}  // namespace

CGameLogo* CGameLogo::create() {
    return engine::create(new CGameLogo());
}

bool CGameLogo::init() {
    engine::log("CGameLogo::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    addChild(engine::LayerColor::create(engine::Color4B(255, 255, 255, 255)));
    m_pLogo = engine::Sprite::create();
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    m_pLogo->setPosition(window.width * 0.5f, window.height * 0.5f);
    addChild(m_pLogo);
    SetSpriteDisplayFrameWithTexName(m_pLogo, "Image/PlayLogo.png");
    scheduleOnce(schedule_selector(CGameLogo::_runLoadingBar), kLogoSeconds);
    return true;
}

void CGameLogo::_runLoadingBar(float) {
    SetSpriteDisplayFrameWithTexName(m_pLogo, "Image/Tarnwick_Logo.png");
    // Set only now, so the first picture keeps its own size and just the second is enlarged.
    m_pLogo->setScale(1.5f);
    scheduleOnce(schedule_selector(CGameLogo::_updateLogo), kLogoSeconds);
}

void CGameLogo::_updateLogo(float) {
    // With no transition effect, the loading scene replaces this one directly.
    CGameManager::Instance()->runScene(E_SCENE_LOADING, E_TRANSITION_NONE);
}
