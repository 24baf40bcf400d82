/*
 * Looks the overlay up afresh at each call instead of keeping a pointer, so a request made while
 * there is none is simply dropped.
 */
#include "menus/LoadoutTip.h"

#include "engine/Geometry.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"

namespace {

const engine::Color3B kTipRed(255, 0, 0);

}  // namespace

void showLoadoutTip(const std::string& text) {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->setScreenTip(text, kTipRed);
    }
}

void openLoadoutShop() {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->openShop();
    }
}
