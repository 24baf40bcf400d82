#include "frame/AppDelegate.h"

#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/GLView.h"
#include "engine/HostBridge.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/UserDefault.h"
#include "frame/CBattleResumeTarget.h"
#include "frame/CGameManager.h"
#include "frame/GameEventBridge.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/CKXResolution.h"

AppDelegate::~AppDelegate() {
    CKXResolution::destroyInstance();
    CGameManager::destroyInstance();
    engine::Audio::getInstance()->end();
}

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director* director = engine::Director::getInstance();
    // The platform made the drawing view; a launch without one gets the default view.
    if (director->getOpenGLView() == nullptr) {
        director->setView(engine::GLView::create());
    }
    director->setDisplayStats(false);
    director->setAnimationInterval(1.0 / 60.0);
    engine::log("================Sprocklet===============");
    engine::HostBridge::setReceiver(&ReEventMsg);
    if (!CKXResolution::Instance()->init()) {
        return false;
    }
    return CGameManager::Instance()->init();
}

void AppDelegate::applicationDidEnterBackground() {
    _applicationLeave();
}

void AppDelegate::applicationWillEnterForeground() {
    _applicationEnter();
}

void AppDelegate::_applicationLeave() {
    engine::log("=================进入后台======================");
    // The app may be killed or lose power while away: every value so far reaches the
    // device, and the store compacts.
    engine::UserDefault::getInstance()->flushAndSync();
    engine::Director::getInstance()->stopAnimation();
    // Straight on the audio engine: the music must stop whatever the switch says.
    engine::Audio::getInstance()->pauseBackgroundMusic();
}

void AppDelegate::_applicationEnter() {
    engine::log("==================进入前台=====================");
    engine::Director::getInstance()->startAnimation();
    if (CPlayer::Instance()->isOpenSound()) {
        engine::Audio::getInstance()->resumeBackgroundMusic();
    }
    _keepMiniGamePaused();
    _resumeBattle();
}

// In the mini-games only their pause popups pause the director: while one is
// shown the music it paused stays paused.
void AppDelegate::_keepMiniGamePaused() {
    const std::int32_t state = CGameManager::Instance()->m_iCurrState;
    const bool miniGame = state == E_SCENE_CUT_GAME || state == E_SCENE_CORPSE_GAME;
    if (miniGame && engine::Director::getInstance()->isPaused()) {
        PauseBGMusic();
    }
}

void AppDelegate::_resumeBattle() {
    CGameManager* manager = CGameManager::Instance();
    if (manager->m_iCurrState != E_SCENE_GAME) {
        return;
    }
    engine::Layer* layer = manager->getSceneLayer(E_SCENE_GAME);
    auto* battle = dynamic_cast<CBattleResumeTarget*>(layer);
    if (battle == nullptr || !layer->isRunning()) {
        return;
    }
    const engine::Node* pauseUI = battle->getPauseUI();
    if (pauseUI != nullptr && pauseUI->isVisible()) {
        // The music was resumed above; the open pause popup wants it paused again.
        PauseBGMusic();
        engine::Director::getInstance()->pause();
        manager->callMsgFunction(E_GAME_MSG_PAUSE, 0);
        return;
    }
    // The receivers may have missed the stops while the app was away: post them again.
    if (battle->isTimeStop()) {
        battle->setTimeStop(true);
    }
    if (battle->isActionStop()) {
        battle->setActionStop(true);
    }
}
