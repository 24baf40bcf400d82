/*
 * Keeps an endless wave's gold in a chest and plays its payment as timed actions. Building the
 * layer ends by reading the reward, so the chest starts closed with its label filled. Opening
 * fixes the size of one payment and starts two separate runs: the shake and frame change on the
 * sprite, the payments on the layer. Each payment lowers the held gold and the label, and the last
 * one reads the reward again, which closes the chest for the next opening.
 */
#include "battle/ui/CTreasureChest.h"

#include "battle/BattleData.h"
#include "battle/ui/CMoneyActionMg.h"
#include "data/CStaticDB.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Repeat.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <string>

namespace {

constexpr engine::Point kChestPlace(650.0f, 540.0f);
constexpr engine::Point kLabelPlace(107.0f, 0.0f);
constexpr const char* kLabelFont = "Georgia";
constexpr float kLabelSize = 48.0f;
constexpr unsigned kLabelColors = 1;
constexpr const char* kOpenFrame = "TreasureChest_Open.png";
constexpr const char* kClosedFrame = "TreasureChest_Close.png";

// A wave's reward grows by 500 gold a wave from the endless task's first-clear gold.
constexpr unsigned kRewardPerWave = 500;

// The shake: twice to 10, 0, -10 and 0 degrees, 0.05 s each.
constexpr float kShakeAngle = 10.0f;
constexpr float kShakeStep = 0.05f;
constexpr unsigned kShakes = 2;

// The payments: five coins, the first 0.4 s after opening, then one every 0.2 s.
constexpr unsigned kPayments = 5;
constexpr float kBeforePaying = 0.4f;
constexpr float kBetweenPayments = 0.2f;

// Kind of the coins the chest pays.
constexpr unsigned kGoldCoin = 1;

}  // namespace

CTreasureChest* CTreasureChest::create() {
    return engine::create(new CTreasureChest());
}

bool CTreasureChest::init() {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_pChestNode = engine::Node::create();
    m_pChestSprite = engine::Sprite::create();
    m_pRewardLabel = CKXLabelTTF::create("0", kLabelFont, kLabelSize);
    m_pMoneyActionMg = CMoneyActionMg::create();
    if (m_pChestNode == nullptr || m_pChestSprite == nullptr || m_pRewardLabel == nullptr ||
        m_pMoneyActionMg == nullptr) {
        return false;
    }
    m_pChestNode->setPosition(kChestPlace);
    addChild(m_pChestNode);
    m_pChestNode->addChild(m_pChestSprite, 0);
    SetKXLabelTTFColor(m_pRewardLabel, kLabelColors);
    m_pRewardLabel->setPosition(kLabelPlace);
    m_pChestNode->addChild(m_pRewardLabel);
    addChild(m_pMoneyActionMg);
    // Has to come after the sprite and the label exist, because closing the chest writes to both.
    readEndlessRewardDB();
    return true;
}

void CTreasureChest::openTreasureChest() {
    _scheOpenAction();
}

void CTreasureChest::readEndlessRewardDB() {
    const unsigned wave = CPlayer::Instance()->getEndlessCount();
    st_Endless_Stage_DB endless;
    GetStaticDB()->readEndlessInfo(endless);
    // Waves count from 1: wave 1 gives firstGold + 500 - 500, the bare first-clear gold, and wave
    // 3 gives firstGold + 1000.
    closeTreasureChest(endless.task.firstGold + kRewardPerWave * wave - kRewardPerWave);
}

void CTreasureChest::closeTreasureChest(unsigned gold) {
    m_iRewardGold = gold;
    m_pRewardLabel->setString(std::to_string(gold));
    // Cleared before the frame is replaced, since _ReplaceFrame picks the picture from this flag.
    m_bOpen = false;
    _ReplaceFrame();
}

void CTreasureChest::_scheOpenAction() {
    // Ends a payment run or shake still in progress, so a second opening does not mix its coins
    // with the first's. It then divides whatever gold is left.
    stopAllActions();
    m_pChestSprite->stopAllActions();
    m_bOpen = true;
    // Integer division drops up to 4 gold: 1003 gives a step of 200, and after four payments the
    // fifth takes the remaining 203.
    m_iPayStep = m_iRewardGold / kPayments;
    m_iPaymentsMade = 0;

    engine::Sequence* shake = engine::Sequence::create(
        engine::RotateTo::create(kShakeStep, kShakeAngle), engine::RotateTo::create(kShakeStep, 0.0f),
        engine::RotateTo::create(kShakeStep, -kShakeAngle), engine::RotateTo::create(kShakeStep, 0.0f));
    // Two shakes of four 0.05 s turns last 0.4 s, so the open frame appears just as the first
    // payment is due. The angles are absolute, so the sprite ends upright even if an earlier shake
    // was cut short.
    m_pChestSprite->runAction(
        engine::Sequence::create(engine::Repeat::create(shake, kShakes),
                                 engine::CallFunc::create(this, callfunc_selector(CTreasureChest::_ReplaceFrame))));

    engine::Sequence* payment =
        engine::Sequence::create(engine::CallFunc::create(this, callfunc_selector(CTreasureChest::_callMoneyMove)),
                                 engine::DelayTime::create(kBetweenPayments));
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kBeforePaying), engine::Repeat::create(payment, kPayments)));
}

void CTreasureChest::_callMoneyMove() {
    ++m_iPaymentsMade;
    const bool last = m_iPaymentsMade >= kPayments;
    m_iRewardGold -= last ? m_iRewardGold : m_iPayStep;
    m_pRewardLabel->setString(std::to_string(m_iRewardGold));
    m_pMoneyActionMg->addMoney(kGoldCoin, m_pChestNode->getPosition());
    if (last) {
        // Replaces the 0 just written to the label with the new reward. The payment count stays at
        // 5 until the next opening clears it.
        readEndlessRewardDB();
    }
}

void CTreasureChest::_ReplaceFrame() {
    SetSpriteDisplayFrame(m_pChestSprite, m_bOpen ? kOpenFrame : kClosedFrame);
}
