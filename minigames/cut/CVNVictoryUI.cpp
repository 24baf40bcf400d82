/*
 * Shows the end of a cutting run: the score beside the stored best, either a record celebration or
 * a plain ending, and the two buttons that leave the scene. init builds everything hidden.
 * setUpdate(true) reads the score from the running scene and compares it with the best kept by
 * CPlayer. A new record is saved and starts a timed sequence that goes through the _callFunc_
 * steps to the stars, the sparkle and the buttons; without one the title is swapped and the
 * buttons pop at once.
 */
#include "minigames/cut/CVNVictoryUI.h"

#include "data/MiniGameFactors.h"
#include "engine/Animate.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/EngineReset.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/ProgressTimer.h"
#include "engine/RepeatForever.h"
#include "engine/Selectors.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "menus/CAchievementMg.h"
#include "menus/CGetAchievementLayer.h"
#include "minigames/cut/CMiniGameResult.h"
#include "minigames/cut/CVNGameCore.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/CKXLayer.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace CCutVictoryUI {

namespace {

constexpr unsigned kClickSound = 18;
constexpr unsigned kRecordSound = 22;
constexpr unsigned kNoRecordSound = 23;

const engine::Point kPopupPlace(480.0f, 250.0f);
// Cancels the popup's own position: a child placed here lands at 480 - 480 = 0 and 250 - 250 = 0,
// the screen's origin, so the shield and the dimmer start at the screen's corner.
const engine::Point kScreenCorner(-480.0f, -250.0f);

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr float kScoreSize = 30.0f;
constexpr unsigned kScoreColors = 1;
constexpr float kRecordSize = 34.0f;
constexpr unsigned kRecordColors = 4;
const char* const kRecordText = "恭喜您！打破了记录";
const char* const kNoRecordTitle = "GameOverScore.png";

constexpr float kBeforeStars = 1.0f;
constexpr float kHalfStep = 0.5f;

const char* const kSparkleFrames = "Effect_StarFlicker_";
constexpr unsigned kSparkleFrameCount = 12;
constexpr float kSparkleFrameTime = 0.1f;
constexpr float kSparkleTurn = 120.0f;
constexpr unsigned kSparkleTurns = 3;
constexpr int kAllStars = 3;

// The sparkle's turn counter: one for the whole program, from 1, not reset
// between popups; the game's reset puts it back to 1.
unsigned& sparkleTurn();

// Goes through the accessor because the counter is a static local of sparkleTurn(); that is why
// the accessor is declared ahead of this function.
void resetSparkleTurn() {
    sparkleTurn() = 1;
}

unsigned& sparkleTurn() {
    // The lambda runs on the first call only, so the reset is registered once however many popups
    // use the counter.
    static unsigned turn = [] {
        engine::registerGameReset(&resetSparkleTurn);
        return 1u;
    }();
    return turn;
}

// The format must take exactly one long long. snprintf reports the length without the terminator,
// which the resize cuts off, and a negative result on failure becomes an empty string. The length
// is not capped, so the text has to stay within 63 bytes; the labels here, a short caption and one
// number, do.
std::string scoreText(const char* format, long long value) {
    std::string text(64, '\0');
    const int length = std::snprintf(text.data(), text.size(), format, value);
    text.resize(static_cast<std::size_t>(std::max(length, 0)));
    return text;
}

// Null when the scene's slot holds no cutting layer. The callers ask again at each use and check
// the result, so no pointer to the scene is kept here.
CutGameCore::CVNGameCore* runningCore() {
    return dynamic_cast<CutGameCore::CVNGameCore*>(CGameManager::Instance()->getSceneLayer(E_SCENE_CUT_GAME));
}

}  // namespace

CVNVictoryUI* CVNVictoryUI::create() {
    return engine::create(new CVNVictoryUI());
}

bool CVNVictoryUI::init() {
    engine::log("CVictoyr::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_nMode = static_cast<unsigned>(CGameManager::Instance()->m_iCutGameMode);
    // The order matters: the sheet creates m_pProgress, to which the buttons and later the score
    // labels are attached, and the backdrop is added first to lie beneath the rest.
    if (!_addBackdrop() || !_addSheet() || !_addButtons()) {
        return false;
    }
    setPosition(kPopupPlace);
    if (!_addScoreLabels()) {
        return false;
    }
    setVisible(false);
    return true;
}

bool CVNVictoryUI::_addBackdrop() {
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192));
    if (shield == nullptr || dim == nullptr) {
        return false;
    }
    shield->setShield(true);
    shield->setPosition(kScreenCorner);
    addChild(shield);
    dim->setPosition(kScreenCorner);
    addChild(dim);
    return true;
}

bool CVNVictoryUI::_addSheet() {
    m_pBackground = engine::Sprite::createWithSpriteFrameName("Result_BG.png");
    // A missing background leaves m_pProgress null too, so the check below covers both.
    m_pProgress = m_pBackground != nullptr ? engine::ProgressTimer::create(m_pBackground) : nullptr;
    m_pGlow = engine::Sprite::createWithSpriteFrameName("Victory_Effect.png");
    m_pTitle = engine::Sprite::createWithSpriteFrameName("Victory_Title.png");
    m_pSparkle = engine::Sprite::createWithSpriteFrameName(std::string(kSparkleFrames) + "1.png");
    if (m_pProgress == nullptr || m_pGlow == nullptr || m_pTitle == nullptr || m_pSparkle == nullptr) {
        return false;
    }
    // As a bar with its midpoint at the top and a change rate in y only, the sheet uncovers from
    // the top edge downwards at full width. At 0 percent none of it is drawn.
    m_pProgress->setType(engine::ProgressTimerType::Bar);
    m_pProgress->setMidpoint(engine::Point(0.0f, 1.0f));
    m_pProgress->setBarChangeRate(engine::Point(0.0f, 1.0f));
    m_pProgress->setPercentage(0.0f);
    addChild(m_pProgress);
    m_pGlow->setPosition(0.0f, 175.0f);
    m_pGlow->setOpacity(200);
    addChild(m_pGlow);
    m_pTitle->setPosition(0.0f, 130.0f);
    addChild(m_pTitle);
    // The loop variable is a reference to the pointer, so each new sprite is stored in m_apStars
    // itself. The stars stay hidden and unplaced until _callFunc_1 hands them to sendStars.
    for (engine::Sprite*& star : m_apStars) {
        star = engine::Sprite::createWithSpriteFrameName("Victory_star.png");
        if (star == nullptr) {
            return false;
        }
        star->setVisible(false);
        addChild(star);
    }
    m_pSparkle->setPosition(8.0f, 230.0f);
    m_pSparkle->setVisible(false);
    addChild(m_pSparkle);
    return true;
}

bool CVNVictoryUI::_addButtons() {
    m_pMenuBtn = CKXButton::createWithSpriteFrameName("Menu.png");
    m_pRepeatBtn = CKXButton::createWithSpriteFrameName("GoBack.png");
    if (m_pMenuBtn == nullptr || m_pRepeatBtn == nullptr) {
        return false;
    }
    m_pMenuBtn->setPosition(25.0f, 70.0f);
    m_pMenuBtn->setDelegate(this);
    m_pMenuBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CVNVictoryUI::OnMenuBtnClicked));
    m_pProgress->addChild(m_pMenuBtn);
    m_pRepeatBtn->setPosition(380.0f, 70.0f);
    m_pRepeatBtn->setDelegate(this);
    m_pRepeatBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CVNVictoryUI::OnRepeatBtnClicked));
    m_pProgress->addChild(m_pRepeatBtn);
    return true;
}

bool CVNVictoryUI::_addScoreLabels() {
    m_pBestLabel = CKXLabelTTF::create(scoreText("最高得分：%lld", _storedBest()), kFont, kScoreSize);
    m_pCurrentLabel = CKXLabelTTF::create("当前得分：0", kFont, kScoreSize);
    if (m_pBestLabel == nullptr || m_pCurrentLabel == nullptr) {
        return false;
    }
    SetKXLabelTTFColor(m_pBestLabel, kScoreColors);
    m_pBestLabel->setPosition(200.0f, 189.0f);
    m_pProgress->addChild(m_pBestLabel);
    SetKXLabelTTFColor(m_pCurrentLabel, kScoreColors);
    m_pCurrentLabel->setPosition(200.0f, 153.0f);
    m_pProgress->addChild(m_pCurrentLabel);
    return true;
}

// The best score is kept masked in CPlayer, per mode. A negative value counts as 0; cast directly,
// -1 would become 4294967295, a best that no score could beat.
unsigned CVNVictoryUI::_storedBest() const {
    const std::int32_t best =
        minigame_factors::unmask(CPlayer::Instance()->getCutFliesScore(m_nMode), minigame_factors::kCutBestScore);
    return static_cast<unsigned>(std::max(best, 0));
}

void CVNVictoryUI::setUpdate(bool update) {
    if (!update) {
        // These two calls end the sparkle's timer and the delayed sequence, which run on the popup
        // itself. The parts run actions of their own and have to be stopped one by one.
        unscheduleAllSelectors();
        stopAllActions();
        for (engine::Node* part : {static_cast<engine::Node*>(m_pProgress), static_cast<engine::Node*>(m_pGlow),
                                   static_cast<engine::Node*>(m_pSparkle), static_cast<engine::Node*>(m_pMenuBtn),
                                   static_cast<engine::Node*>(m_pRepeatBtn)}) {
            part->stopAllActions();
        }
        for (engine::Sprite* star : m_apStars) {
            star->stopAllActions();
        }
        return;
    }
    const CutGameCore::CVNGameCore* core = runningCore();
    // A missing scene counts as 0 points, and a negative score is raised to 0 so that the unsigned
    // comparison below stays correct.
    const int score = std::max(core != nullptr ? core->getScore() : 0, 0);
    m_pCurrentLabel->setString(scoreText("当前得分：%lld", score));
    // Only a higher score is a record: against a best of 500, 500 is none and 501 is one. The
    // comparison has to come before _showRecord, which overwrites the stored best.
    m_bRecord = static_cast<unsigned>(score) > _storedBest();
    if (m_bRecord) {
        _showRecord(score);
    } else {
        _showNoRecord();
    }
    // Comes after the branch above so that a new best has already been handed to CPlayer when the
    // achievements are judged.
    _judgeAchievements();
    _actionVictoryEffect();
}

void CVNVictoryUI::_showRecord(int score) {
    PlayAudioEffect(kRecordSound, false);
    m_pRecordLabel = CKXLabelTTF::create(kRecordText, kFont, kRecordSize);
    // A label that could not be made only costs the message; the record is still saved and the
    // sequence still runs.
    if (m_pRecordLabel != nullptr) {
        SetKXLabelTTFColor(m_pRecordLabel, kRecordColors);
        m_pRecordLabel->setPosition(0.0f, 125.0f);
        addChild(m_pRecordLabel);
    }
    // Masked with the same factor that _storedBest removes. The two must change together, or later
    // runs would be compared with a wrong best.
    const std::int32_t stored = minigame_factors::mask(score, minigame_factors::kCutBestScore);
    CPlayer::Instance()->setCutFliesScore(m_nMode, static_cast<unsigned>(stored), true);
    _actionPro();
}

void CVNVictoryUI::_showNoRecord() {
    PlayAudioEffect(kNoRecordSound, false);
    SetSpriteDisplayFrame(m_pTitle, kNoRecordTitle);
    _actionBtn(m_pRepeatBtn);
    _actionBtn(m_pMenuBtn);
}

void CVNVictoryUI::_judgeAchievements() {
    CAchievementMg::Instance()->achieveJudgeSmallGame();
    const CutGameCore::CVNGameCore* core = runningCore();
    if (core != nullptr && core->getAchievementLayer() != nullptr) {
        core->getAchievementLayer()->showAchievement();
    }
}

void CVNVictoryUI::_actionPro() {
    CMiniGameResult::reveal(m_pProgress);
    // Counted from the start, _callFunc_1 runs at 1.0 s, then _callFunc_4 and directly after it
    // _callFunc_3 at 2.0 s, once both half-second waits are over.
    runAction(engine::Sequence::create(engine::DelayTime::create(kBeforeStars),
                                       engine::CallFuncN::create(this, callfuncN_selector(CVNVictoryUI::_callFunc_1)),
                                       engine::DelayTime::create(kHalfStep), engine::DelayTime::create(kHalfStep),
                                       engine::CallFuncN::create(this, callfuncN_selector(CVNVictoryUI::_callFunc_4)),
                                       engine::CallFuncN::create(this, callfuncN_selector(CVNVictoryUI::_callFunc_3))));
}

void CVNVictoryUI::_actionVictoryEffect() {
    CMiniGameResult::turnGlow(m_pGlow);
}

void CVNVictoryUI::_actionBtn(engine::Node* button) {
    CMiniGameResult::popButton(button);
}

void CVNVictoryUI::_callFunc_1(engine::Node* /*node*/) {
    if (CutGameCore::CVNGameCore* core = runningCore()) {
        // Stores the star count in the scene, where _callFunc_4 reads it one second later through
        // getStars.
        core->CalScore();
    }
    CMiniGameResult::sendStars(m_apStars, kAllStars);
}

void CVNVictoryUI::_callFunc_4(engine::Node* /*node*/) {
    const CutGameCore::CVNGameCore* core = runningCore();
    // The sparkle is kept for a full three-star result; with fewer stars, or without the scene,
    // this step does nothing.
    if (core != nullptr && core->getStars() == kAllStars) {
        _actionStarEffect();
    }
}

// Last step of the record path, so the buttons pop only after the stars have had their second.
void CVNVictoryUI::_callFunc_3(engine::Node* /*node*/) {
    _actionBtn(m_pRepeatBtn);
    _actionBtn(m_pMenuBtn);
}

void CVNVictoryUI::_actionStarEffect() {
    m_pSparkle->setVisible(true);
    engine::Animation* frames = createWithSpriteFrameName(kSparkleFrames, kSparkleFrameCount, kSparkleFrameTime);
    // Twelve frames of 0.1 s make a loop of 1.2 s, repeated until setUpdate(false) stops the
    // sparkle's actions. The rotation runs separately, on the timer below.
    m_pSparkle->runAction(engine::RepeatForever::create(engine::Animate::create(frames)));
    schedule(schedule_selector(CVNVictoryUI::_scheUpdateStarsEffect), kSparkleTurnTime);
}

void CVNVictoryUI::_scheUpdateStarsEffect(float /*dt*/) {
    unsigned& turn = sparkleTurn();
    m_pSparkle->setRotation(kSparkleTurn * static_cast<float>(turn));
    // The counter goes 1, 2, 3 and back to 1, which gives angles of 120, 240 and 360 degrees. As
    // it outlives the popup, the next sparkle carries on from the angle after the last one used.
    turn = turn % kSparkleTurns + 1;
}

void CVNVictoryUI::OnMenuBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
    CGameManager::Instance()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
}

void CVNVictoryUI::OnRepeatBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    setShow(false);
    // Asks for the same scene again without naming a mode; the new layer takes it from the game
    // manager, so the mode kept there is played once more.
    CGameManager::Instance()->runScene(E_SCENE_CUT_GAME, E_TRANSITION_CROSS_FADE);
}

}  // namespace CCutVictoryUI
