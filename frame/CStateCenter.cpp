#include "frame/CStateCenter.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "frame/CGameManager.h"
#include "widgets/CKXTip.h"

namespace {
// The tip lies above everything the overlay holds.
constexpr int kTipZOrder = 16383;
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
    return true;
}

void CStateCenter::onEnter() {
    schedule(schedule_selector(CStateCenter::_scheSecondsUpdate), 1.0f);
    engine::Layer::onEnter();
}

void CStateCenter::onExit() {
    unschedule(schedule_selector(CStateCenter::_scheSecondsUpdate));
    engine::Layer::onExit();
}

void CStateCenter::setScreenTip(const std::string& text, const engine::Color3B& color) {
    m_pScreenTip->setTextColor(color);
    m_pScreenTip->setText(text);
}

void CStateCenter::openShop() {
    engine::log("CStateCenter::openShop: no shop to open");
}

bool CStateCenter::openExitDlg() {
    return false;
}

void CStateCenter::_scheSecondsUpdate(float) {
    CGameManager::Instance()->updateRefreshTime();
}
