/*
 * Builds the battle HUD from child layers and passes calls on to them: earned money goes to the
 * maker of the flights, and the counter's text is read from the profile on request. Each child is
 * checked before it is added, and one that cannot be made fails init. Writing the number and
 * pulsing it are separate calls, so a caller that wants both must make both.
 */
#include "battle/CFightUI.h"

#include "battle/CMoneyActionMg.h"
#include "battle/CSkillUILayer.h"
#include "battle/CStageProgressInfo.h"
#include "battle/CTreasureChest.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

namespace {

// The gold icon, where the money flights end, and the counter beside it.
constexpr engine::Point kGoldIconPlace(650.0f, 600.0f);
constexpr engine::Point kGoldLabelPlace(740.0f, 600.0f);
constexpr const char* kGoldLabelFont = "ArialRoundedMTBold";
constexpr float kGoldLabelSize = 42.0f;
constexpr unsigned kGoldLabelColors = 1;

// The counter's pulse: up to 1.3 and back, 0.1 s each way.
constexpr float kPulseScale = 1.3f;
constexpr float kPulseStep = 0.1f;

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
    // The panel has its own visibility; setUpdate(true) turns it on.
    m_pStageProgressInfo->setVisible(false);
    addChild(m_pStageProgressInfo);
    m_pSkillUILayer = CSkillUILayer::create();
    if (m_pSkillUILayer == nullptr) {
        return false;
    }
    addChild(m_pSkillUILayer, 0);
    return _initMoney();
}

bool CFightUI::_initMoney() {
    engine::Sprite* goldIcon = engine::Sprite::createWithSpriteFrameName("Gold.png");
    m_pGoldLabel = CKXLabelTTF::create("100", kGoldLabelFont, kGoldLabelSize);
    m_pMoneyActionMg = CMoneyActionMg::create();
    // Checked together before the first is added, so a failure leaves no half-built gold row.
    if (goldIcon == nullptr || m_pGoldLabel == nullptr || m_pMoneyActionMg == nullptr) {
        return false;
    }
    goldIcon->setPosition(kGoldIconPlace);
    addChild(goldIcon, 0);
    SetKXLabelTTFColor(m_pGoldLabel, kGoldLabelColors);
    // Anchored at the lower left, the number keeps its start beside the icon and grows to the
    // right.
    m_pGoldLabel->setAnchorPoint(engine::Point(0.0f, 0.0f));
    m_pGoldLabel->setPosition(kGoldLabelPlace);
    addChild(m_pGoldLabel, 0);
    addChild(m_pMoneyActionMg, 0);
    // Outside the endless mode m_pTreasureChest stays null, so its users must test it.
    if (!CGameManager::Instance()->m_bOpenEndless) {
        return true;
    }
    m_pTreasureChest = CTreasureChest::create();
    if (m_pTreasureChest == nullptr) {
        return false;
    }
    addChild(m_pTreasureChest, 0);
    return true;
}

void CFightUI::setUpdate(bool update) {
    // A false changes neither the counter nor the panel.
    if (update) {
        updateGold();
        m_pStageProgressInfo->setShow(true);
    }
}

void CFightUI::flashWarning() {
    ++m_iWarningFlashes;
}

void CFightUI::addMoney(unsigned kind, const engine::Point& from) {
    m_pMoneyActionMg->addMoney(kind, from);
}

void CFightUI::updateGold() {
    m_pGoldLabel->setString(ShowOverflowData(CPlayer::Instance()->getGold()));
}

void CFightUI::actionGoldNums() {
    // A pulse cut short leaves the label enlarged, but the new one ends at the absolute scale 1,
    // so quick arrivals do not add up.
    m_pGoldLabel->stopAllActions();
    m_pGoldLabel->runAction(engine::Sequence::create(engine::ScaleTo::create(kPulseStep, kPulseScale),
                                                     engine::ScaleTo::create(kPulseStep, 1.0f)));
}

void CFightUI::setGiveUpChoose() {
    ++m_iGiveUpChooses;
}
