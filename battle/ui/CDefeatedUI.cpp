/*
 * Runs the popup of a lost battle: first a choice between reviving for diamonds and giving up,
 * then a result sheet with the kill count. init() builds both parts, and setUpdate(true) starts
 * the sound, the fly and a short touch shield and refreshes the price and the count. A revive
 * closes the popup, raises or recomputes m_iReviveCost for the next defeat and resumes the battle.
 * Giving up, by button or because no revive is left, goes through _cancel() to _actionBG(), whose
 * timed callbacks reveal the texts and at last the two buttons that change the scene.
 */
#include "battle/ui/CDefeatedUI.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/ui/BattlePopupBackdrop.h"
#include "battle/ui/BattlePopupButton.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/ProgressTimer.h"
#include "engine/ProgressTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/CStateCenter.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievementLayer.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"

#include <cstdint>
#include <string>

namespace {

constexpr bool kFlush = true;
constexpr unsigned kDefeatSound = 23;
constexpr unsigned kFullHealthPercent = 100;
constexpr unsigned kFreshEndlessWave = 1;
// In the endless mode a revive costs a diamond for every five waves of the best run, and one more.
constexpr unsigned kWavesPerDiamond = 5;

// The popup stands at the middle of the screen; what covers the screen stands
// back at its corner.
const engine::Point kPopupPlace(480.0f, 320.0f);
// The exact opposite of kPopupPlace: a child placed here in the popup lands at (0, 0) on the
// screen.
const engine::Point kScreenCorner(-480.0f, -320.0f);

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr const char* kCountFont = "Georgia";
constexpr unsigned kPriceColors = 1;
constexpr unsigned kPriceShortColors = 2;
constexpr unsigned kKillTextColors = 3;

// The trembling fly: its place on the title and its four steps.
const engine::Point kFlyPlace(247.0f, 157.0f);
constexpr float kFlyLongStep = 0.25f;
constexpr float kFlyShortStep = 0.15f;

// The delay shield's time, the sheet's unrolling and the steps of its texts.
constexpr float kDelayShieldTime = 1.0f;
constexpr float kSheetTime = 0.8f;
constexpr float kSheetFull = 100.0f;
constexpr float kKillTextDelay = 0.6f;
constexpr float kKillCountDelay = 0.2f;
constexpr float kButtonsDelay = 0.2f;

// A button's pop-in: a long grow, then four short steps.
constexpr float kPopGrowTime = 0.3f;
constexpr float kPopGrowScale = 1.4f;
constexpr float kPopStepTime = 0.1f;
// The last step returns the button to scale 1.0. The whole pop-in takes 0.3 + 4 x 0.1 = 0.7 s.
constexpr float kPopStepScales[] = {1.1f, 1.3f, 1.2f, 1.0f};

const char* const kNoReviveTip = "复活次数已用完";
const char* const kTooFewDiamondsTip = "您的钻石不够";
const engine::Color3B kTipRed(255, 0, 0);

bool isEndless() {
    return CGameManager::Instance()->m_bOpenEndless;
}

// The endless mode's price of every revive.
unsigned endlessReviveCost() {
    // Whole division: a best of 4 costs 1, a best of 5 costs 2 and a best of 12 costs 3, so a
    // revive is never free.
    return CPlayer::Instance()->getEndlessCountMax() / kWavesPerDiamond + 1;
}

void showScreenTip(const char* text) {
    if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
        overlay->setScreenTip(text, kTipRed);
    }
}

// Drops a saved endless run, or puts the wave back that a revive continues.
void storeEndlessRun(unsigned wave) {
    // Both uses put the cheese back to full health. They differ in the wave: 1 when the player
    // gives up, the battle's revive wave when the run goes on.
    CPlayer* player = CPlayer::Instance();
    player->setEndlessCheeseHpRatio(kFullHealthPercent, kFlush);
    player->setEndlessCount(wave, kFlush);
}

}  // namespace

// Outside the endless mode the price starts at 1 and doubles with each revive. It is kept in the
// popup, so it lasts as long as this object does.
CDefeatedUI::CDefeatedUI() : m_iReviveCost(isEndless() ? endlessReviveCost() : 1) {}

CDefeatedUI* CDefeatedUI::create() {
    return engine::create(new CDefeatedUI());
}

bool CDefeatedUI::init() {
    engine::log("CDefeatedUI::init");
    if (!CKXUpdateLayer::init() || !addPopupBackdrop(this)) {
        return false;
    }
    // Only the backdrop is there yet: it moves back to the screen's corner.
    for (engine::Node* backdrop : getChildren()) {
        backdrop->setPosition(kScreenCorner);
    }
    if (!_initResultSheet() || !_initPopupChildren()) {
        return false;
    }
    setPosition(kPopupPlace);
    return true;
}

bool CDefeatedUI::_initResultSheet() {
    engine::Sprite* sheet = engine::Sprite::createWithSpriteFrameName("Result_BG.png");
    m_pResultSheet = sheet == nullptr ? nullptr : engine::ProgressTimer::create(sheet);
    if (m_pResultSheet == nullptr) {
        return false;
    }
    m_pResultSheet->setType(engine::ProgressTimerType::Bar);
    // A midpoint at the top and a change rate on the y axis alone make the bar grow downward, so
    // the sheet unrolls from its upper edge. It starts at zero percent and shows nothing until
    // _actionBG() runs.
    m_pResultSheet->setMidpoint(engine::Point(0.0f, 1.0f));
    m_pResultSheet->setBarChangeRate(engine::Point(0.0f, 1.0f));
    addChild(m_pResultSheet);
    return _initSheetChildren();
}

// The parts on the sheet are hidden one by one, since each appears at its own moment during the
// unrolling. A missing frame or label fails the whole init().
bool CDefeatedUI::_initSheetChildren() {
    m_pMenuBtn =
        addPopupButton(m_pResultSheet, this, "Menu.png", 40.0f, 40.0f, kxlayer_selector(CDefeatedUI::OnMenuClicked));
    m_pRetryBtn = addPopupButton(m_pResultSheet, this, "GoBack.png", 370.0f, 40.0f,
                                 kxlayer_selector(CDefeatedUI::OnRepeatClicked));
    m_pKillTextLabel = CKXLabelTTF::create("您共击杀了", kFont, 36.0f);
    // A placeholder text: setUpdate() replaces it with the battle's kill total before the label is
    // shown.
    m_pKillNumLabel = CKXLabelTTF::create("x100:", kCountFont, 42.0f);
    m_pKillUnitLabel = CKXLabelTTF::create("只!", kFont, 36.0f);
    m_pFlyHeadIcon = engine::Sprite::createWithSpriteFrameName("FlyHead.png");
    if (m_pMenuBtn == nullptr || m_pRetryBtn == nullptr || m_pKillTextLabel == nullptr || m_pKillNumLabel == nullptr ||
        m_pKillUnitLabel == nullptr || m_pFlyHeadIcon == nullptr) {
        return false;
    }
    m_pMenuBtn->setVisible(false);
    m_pRetryBtn->setVisible(false);
    SetKXLabelTTFColor(m_pKillTextLabel, kKillTextColors);
    SetKXLabelTTFColor(m_pKillUnitLabel, kKillTextColors);
    _addHiddenToSheet(m_pKillTextLabel, 210.0f, 200.0f);
    _addHiddenToSheet(m_pKillNumLabel, 210.0f, 150.0f);
    _addHiddenToSheet(m_pKillUnitLabel, 260.0f, 140.0f);
    _addHiddenToSheet(m_pFlyHeadIcon, 155.0f, 140.0f);
    return true;
}

void CDefeatedUI::_addHiddenToSheet(engine::Node* child, float x, float y) {
    child->setPosition(x, y);
    child->setVisible(false);
    m_pResultSheet->addChild(child);
}

bool CDefeatedUI::_initPopupChildren() {
    m_pReviveBtn =
        addPopupButton(this, this, "Revive.png", -30.0f, 50.0f, kxlayer_selector(CDefeatedUI::OnReviveClicked));
    m_pCostLabel = CKXLabelTTF::create(std::to_string(m_iReviveCost), kFont, 30.0f);
    if (m_pReviveBtn == nullptr || m_pCostLabel == nullptr) {
        return false;
    }
    m_pCostLabel->setPosition(125.0f, -10.0f);
    // As a child of the revive button the price disappears with it when _cancel() hides the
    // button.
    m_pReviveBtn->addChild(m_pCostLabel);
    m_pCancelBtn =
        addPopupButton(this, this, "Cancel.png", 0.0f, -50.0f, kxlayer_selector(CDefeatedUI::OnCancelClicked));
    engine::Sprite* title = engine::Sprite::createWithSpriteFrameName("Defeated_Title.png");
    m_pDefeatedFly = engine::Sprite::createWithSpriteFrameName("Defeated_Fly.png");
    m_pDelayShield = CKXLayer::create();
    if (m_pCancelBtn == nullptr || title == nullptr || m_pDefeatedFly == nullptr || m_pDelayShield == nullptr) {
        return false;
    }
    title->setPosition(0.0f, 180.0f);
    addChild(title);
    m_pDefeatedFly->setPosition(kFlyPlace);
    title->addChild(m_pDefeatedFly);
    m_pDelayShield->setShield(true);
    m_pDelayShield->setVisible(false);
    m_pDelayShield->setPosition(kScreenCorner);
    // Added after the revive and cancel buttons, so that while it is visible it takes touches
    // before they do.
    addChild(m_pDelayShield);
    return true;
}

// Stopping the popup's actions also cancels callbacks still waiting in the sequences of
// _actionBG() and _delShield(), as both run on the popup itself. The fly's loop runs on its own
// sprite and is not stopped by this.
void CDefeatedUI::setUpdate(bool update) {
    if (!update) {
        StopAudioEffect(kDefeatSound);
        stopAllActions();
        return;
    }
    // Must come before the defeat sound starts, or it would silence that too.
    StopAllEffects();
    PlayAudioEffect(kDefeatSound, false);
    _actionFly();
    _delShield();
    updateDiamondNums();
    const CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return;
    }
    m_pKillNumLabel->setString(std::to_string(core->m_pFlyLayer->m_deadedTotal));
    // With no revives left there is no choice to offer, so the popup goes straight on to the
    // result sheet, the same way as a press on cancel.
    if (core->m_iReviveCount == 0) {
        showScreenTip(kNoReviveTip);
        _cancel();
    }
}

void CDefeatedUI::updateDiamondNums() {
    m_pCostLabel->setString(std::to_string(m_iReviveCost));
    // Having exactly the price is enough, which agrees with the test in OnReviveClicked(): 4
    // diamonds at a price of 4 leave 0.
    const bool shortOfDiamonds = CPlayer::Instance()->getDiamond() < m_iReviveCost;
    SetKXLabelTTFColor(m_pCostLabel, shortOfDiamonds ? kPriceShortColors : kPriceColors);
}

void CDefeatedUI::OnReviveClicked(CKXLayer* /*sender*/) {
    CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return;
    }
    CPlayer* player = CPlayer::Instance();
    // Widened to a signed type so that a shortage shows as a negative number: 2 diamonds at a
    // price of 4 give -2, where unsigned arithmetic would wrap to a huge balance.
    const std::int64_t left = static_cast<std::int64_t>(player->getDiamond()) - m_iReviveCost;
    if (left < 0) {
        showScreenTip(kTooFewDiamondsTip);
        if (CStateCenter* overlay = CGameManager::Instance()->getStateCenter()) {
            // Nothing has been charged or closed at this point, so the popup is still there with
            // the same price.
            overlay->openShop();
        }
        return;
    }
    // The next price is set only after left was worked out from the old one, so the player pays
    // what the label showed. Outside the endless mode the prices run 1, 2, 4, 8.
    m_iReviveCost = isEndless() ? endlessReviveCost() : m_iReviveCost * 2;
    if (isEndless()) {
        storeEndlessRun(core->m_iReviveWave);
    }
    setShow(false);
    // The cast loses nothing: left is not negative here and is no more than the diamonds held
    // before.
    player->setDiamond(static_cast<unsigned>(left), kFlush);
    core->revive();
    // Hidden by hand because _callFunc_4() may not come: if the popup's actions were stopped
    // within the first second, the shield would otherwise stay visible.
    m_pDelayShield->setVisible(false);
}

void CDefeatedUI::OnCancelClicked(CKXLayer* /*sender*/) {
    _cancel();
}

void CDefeatedUI::OnMenuClicked(CKXLayer* /*sender*/) {
    setShow(false);
    CGameManager* manager = CGameManager::Instance();
    // The endless flag is cleared before the scene changes, so the stage selection is not entered
    // with the endless mode still on.
    if (manager->m_bOpenEndless) {
        manager->setOpenEndless(false);
    }
    manager->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
}

// Unlike OnMenuClicked() this leaves the endless flag alone, so a retry stays in the mode that was
// being played.
void CDefeatedUI::OnRepeatClicked(CKXLayer* /*sender*/) {
    setShow(false);
    CGameManager::Instance()->runScene(E_SCENE_SKILL_SELECT, E_TRANSITION_CROSS_FADE);
}

// Ends the choice for good: the revive and cancel buttons are hidden and nothing here shows them
// again. Both the cancel button and setUpdate() come through here.
void CDefeatedUI::_cancel() {
    if (isEndless()) {
        storeEndlessRun(kFreshEndlessWave);
    }
    m_pReviveBtn->setVisible(false);
    m_pCancelBtn->setVisible(false);
    if (CGameCore* core = CGameCore::running()) {
        if (core->m_pCoreAchieve != nullptr) {
            // The order matters to the reader of the results: the battle's statistics come first,
            // then the judging of achievements, and only then the layer that shows them.
            core->m_pCoreAchieve->statistics();
        }
        CAchievementMg::Instance()->achieveJudgeDefeated();
        if (core->m_pGetAchievementLayer != nullptr) {
            core->m_pGetAchievementLayer->showAchievement();
        }
    }
    _actionBG();
}

void CDefeatedUI::_actionBG() {
    m_pResultSheet->runAction(engine::ProgressTo::create(kSheetTime, kSheetFull));
    runAction(engine::Sequence::create(engine::DelayTime::create(kKillTextDelay),
                                       engine::CallFunc::create(this, callfunc_selector(CDefeatedUI::_callFunc_1)),
                                       engine::DelayTime::create(kKillCountDelay),
                                       engine::CallFunc::create(this, callfunc_selector(CDefeatedUI::_callFunc_2)),
                                       engine::DelayTime::create(kButtonsDelay),
                                       engine::CallFunc::create(this, callfunc_selector(CDefeatedUI::_callFunc_3))));
}

void CDefeatedUI::_actionFly() {
    // Clears the loop of an earlier defeat and puts the fly back first. Otherwise two loops would
    // run at once, or a loop cut off in mid-step would leave the fly off its place.
    m_pDefeatedFly->stopAllActions();
    m_pDefeatedFly->setPosition(kFlyPlace);
    // The four moves add up to zero, so the fly does not drift however long the loop runs. One
    // round takes 2 x 0.25 + 2 x 0.15 = 0.8 s.
    m_pDefeatedFly->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kFlyLongStep, engine::Point(1.0f, -2.0f)),
                                 engine::MoveBy::create(kFlyLongStep, engine::Point(-1.0f, 2.0f)),
                                 engine::MoveBy::create(kFlyShortStep, engine::Point(-1.0f, 1.0f)),
                                 engine::MoveBy::create(kFlyShortStep, engine::Point(1.0f, -1.0f)))));
}

// Holds back touches for the first second, so that a tap meant for the battle does not press
// revive or cancel as the popup appears.
void CDefeatedUI::_delShield() {
    m_pDelayShield->setVisible(true);
    runAction(engine::Sequence::create(engine::DelayTime::create(kDelayShieldTime),
                                       engine::CallFunc::create(this, callfunc_selector(CDefeatedUI::_callFunc_4))));
}

void CDefeatedUI::_btnAction(engine::Node* button) {
    button->setVisible(true);
    button->runAction(engine::Sequence::create(engine::ScaleTo::create(kPopGrowTime, kPopGrowScale),
                                               engine::ScaleTo::create(kPopStepTime, kPopStepScales[0]),
                                               engine::ScaleTo::create(kPopStepTime, kPopStepScales[1]),
                                               engine::ScaleTo::create(kPopStepTime, kPopStepScales[2]),
                                               engine::ScaleTo::create(kPopStepTime, kPopStepScales[3])));
}

void CDefeatedUI::_callFunc_1() {
    m_pKillTextLabel->setVisible(true);
}

// The icon, the count and the unit read as one line, so they appear together.
void CDefeatedUI::_callFunc_2() {
    m_pFlyHeadIcon->setVisible(true);
    m_pKillUnitLabel->setVisible(true);
    m_pKillNumLabel->setVisible(true);
}

// Last step of the sequence: until now both buttons are hidden, so the sheet is complete before
// the player can leave it.
void CDefeatedUI::_callFunc_3() {
    _btnAction(m_pMenuBtn);
    _btnAction(m_pRetryBtn);
}

// Lifts the shield raised by _delShield(), which opens the popup's buttons to touches.
void CDefeatedUI::_callFunc_4() {
    m_pDelayShield->setVisible(false);
}
