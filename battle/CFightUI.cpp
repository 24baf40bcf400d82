#include "battle/CFightUI.h"

#include "battle/CSkillUILayer.h"
#include "battle/CStageProgressInfo.h"
#include "engine/Create.h"
#include "engine/Log.h"

namespace {

// Kinds of money flight.
constexpr unsigned kMoneyGold = 1;
constexpr unsigned kMoneyCake = 2;

}  // namespace

CFightUI* CFightUI::create() {
    return engine::create(new CFightUI());
}

bool CFightUI::init() {
    engine::log("CFightUI::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_pStageProgressInfo = CStageProgressInfo::create();
    if (m_pStageProgressInfo == nullptr) {
        return false;
    }
    m_pStageProgressInfo->setVisible(false);
    addChild(m_pStageProgressInfo);
    m_pSkillUILayer = CSkillUILayer::create();
    if (m_pSkillUILayer == nullptr) {
        return false;
    }
    addChild(m_pSkillUILayer, 0);
    return true;
}

void CFightUI::setUpdate(bool update) {
    if (update) {
        m_pStageProgressInfo->setShow(true);
    }
}

void CFightUI::flashWarning() {
    ++m_iWarningFlashes;
}

void CFightUI::addMoney(unsigned kind, const engine::Point& /*from*/) {
    if (kind == kMoneyGold) {
        ++m_iGoldFlights;
    } else if (kind == kMoneyCake) {
        ++m_iCakeFlights;
    }
}

void CFightUI::setGiveUpChoose() {
    ++m_iGiveUpChooses;
}

unsigned CFightUI::getMoneyFlights(unsigned kind) const {
    if (kind == kMoneyGold) {
        return m_iGoldFlights;
    }
    return kind == kMoneyCake ? m_iCakeFlights : 0;
}
