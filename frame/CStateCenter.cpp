/*
 * Holds the layer that shows tips, the shop and the quit dialog above a scene. The shop is made in
 * one of two ways: init makes it at once when _shopDelay is negative, and otherwise onEnter
 * schedules _createShop, which onExit cancels. Both rely on m_iScene, read once in init, and on
 * m_pShop, which stays null until a shop exists.
 */
#include "frame/CStateCenter.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "frame/CGameHooks.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "widgets/CKXTip.h"
#include "widgets/CKXUpdateLayer.h"

namespace {

// The tip and the quit dialogs lie above everything else the overlay holds.
constexpr int kTipZOrder = 16383;
constexpr int kExitDialogZOrder = 16383;
constexpr int kShopZOrder = 0;
// The shop's delay after the overlay entered a battle and the shooting game.
constexpr float kBattleShopDelay = 2.0f;
constexpr float kShootingShopDelay = 0.5f;

// This is a plain range check on the scene values, so a new scene numbered between the two ends
// gets a shop as well.
bool hasShop(std::int32_t scene) {
    return scene >= E_SCENE_STAGE_SELECT && scene <= E_SCENE_CORPSE_GAME;
}

}  // namespace

CStateCenter* CStateCenter::create() {
    return engine::create(new CStateCenter());
}

bool CStateCenter::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_pScreenTip = CKXTip::create();
    if (m_pScreenTip == nullptr) {
        return false;
    }
    addChild(m_pScreenTip, kTipZOrder);
    m_iScene = CGameManager::Instance()->m_iCurrState;
    if (hasShop(m_iScene) && _shopDelay() < 0.0f) {
        _createShop();
    }
    return true;
}

void CStateCenter::onEnter() {
    schedule(schedule_selector(CStateCenter::_scheSecondsUpdate), 1.0f);
    // Entering again after the shop was made schedules nothing, as m_pShop is set by then.
    if (hasShop(m_iScene) && m_pShop == nullptr && _shopDelay() >= 0.0f) {
        scheduleOnce(schedule_selector(CStateCenter::_createShop), _shopDelay());
    }
    engine::Layer::onEnter();
}

void CStateCenter::onExit() {
    unschedule(schedule_selector(CStateCenter::_scheSecondsUpdate));
    // Leaving a battle before the 2.0 s have passed cancels the shop; entering again starts the
    // full delay anew.
    unschedule(schedule_selector(CStateCenter::_createShop));
    engine::Layer::onExit();
}

float CStateCenter::_shopDelay() const {
    if (m_iScene == E_SCENE_GAME) {
        return kBattleShopDelay;
    }
    if (m_iScene == E_SCENE_CORPSE_GAME) {
        return kShootingShopDelay;
    }
    return -1.0f;
}

void CStateCenter::_createShop(float) {
    const OverlayPopupCreator creator = CGameHooks::shopCreator();
    if (m_pShop != nullptr || creator == nullptr) {
        return;
    }
    CKXUpdateLayer* shop = creator();
    if (shop == nullptr) {
        engine::log("[Error][CStateCenter::_createShop] the shop could not be created");
        return;
    }
    // Hidden by its flag alone: it stays out of touches and refreshes until opened.
    shop->setVisible(false);
    addChild(shop, kShopZOrder);
    m_pShop = shop;
}

void CStateCenter::setScreenTip(const std::string& text, const engine::Color3B& color) {
    m_pScreenTip->setTextColor(color);
    m_pScreenTip->setText(text);
}

void CStateCenter::openShop() {
    // The manager's current scene is asked here, not m_iScene, so the shop stays shut once the
    // game has moved on to a scene without one.
    if (!hasShop(CGameManager::Instance()->m_iCurrState) || m_pShop == nullptr) {
        return;
    }
    m_pShop->setShow(true);
}

bool CStateCenter::openExitDlg() {
    const OverlayPopupCreator creator = CGameHooks::exitDialogCreator();
    // Each call makes another dialog; ShowExitTip is what holds back a second one, by its flag.
    CKXUpdateLayer* dialog = creator != nullptr ? creator() : nullptr;
    if (dialog == nullptr) {
        return false;
    }
    addChild(dialog, kExitDialogZOrder);
    return true;
}

void CStateCenter::_scheSecondsUpdate(float) {
    CGameManager::Instance()->updateRefreshTime();
}
