/*
 * Shows the stage number, the state of the stage's task and how many of its flies have appeared.
 * Two measures run side by side: the label follows the task through setFinishedProgress, while the
 * bar and the fly head on it follow setFlyAppear. setUpdate(true) plays the entrance and loads the
 * totals both depend on, so it has to come before the counts are reported. In the endless mode the
 * wave's values then replace those of the stage record. Changes of the bar go through
 * _setProgress, which animates bar and marker together.
 */
#include "battle/ui/CStageProgressInfo.h"

#include "battle/BattleData.h"
#include "battle/CCheeseLayer.h"
#include "battle/CGameCore.h"
#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/ProgressTimer.h"
#include "engine/ProgressTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"

#include <cmath>
#include <string>

namespace {

// Task kinds with a counter of their own; every other kind counts kills.
constexpr int kKindHoldOut = 3;
constexpr int kKindKeepCheeses = 5;

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr float kFontSize = 36.0f;
constexpr unsigned kColors = 1;

// The entrance: from the middle of the screen up to 1.3, a pause, then down to
// its place at the top left.
constexpr engine::Point kEntrancePlace(480.0f, 320.0f);
constexpr engine::Point kRestPlace(170.0f, 570.0f);
constexpr float kPopScale = 1.3f;
constexpr float kPopTime = 0.5f;
constexpr float kPauseTime = 0.5f;
constexpr float kSettleTime = 1.0f;

// The marker's travel per percent of the bar.
constexpr float kMarkerStep = 1.96f;

// The task icon's scale by its picture.
constexpr float kClockScale = 0.7f;
constexpr float kCheeseScale = 0.3f;
constexpr float kFlyHeadScale = 0.9f;

// s seconds as minutes and two-digit seconds: 125 reads "2:05".
std::string clockText(unsigned seconds) {
    const unsigned minutes = seconds / 60;
    const unsigned rest = seconds % 60;
    return std::to_string(minutes) + (rest <= 9 ? ":0" : ":") + std::to_string(rest);
}

std::string ratioText(unsigned done, unsigned total) {
    return std::to_string(done) + "/" + std::to_string(total);
}

// The record of the game manager's stage; 0 gives the endless shell.
st_Stage_DB stageRecord() {
    st_Stage_DB record;
    // The record is read anew on each call. The stage number is passed on as one byte, so it must
    // not exceed 255.
    GetStaticDB()->readStageDB(record, static_cast<unsigned char>(CGameManager::Instance()->m_uStageNum));
    return record;
}

unsigned liveCheeses() {
    const CGameCore* core = CGameCore::running();
    // Without a running battle or its cake layer the count reads 0.
    if (core == nullptr || core->m_pCheeseLayer == nullptr) {
        return 0;
    }
    return core->m_pCheeseLayer->m_iLiveCheeseNums;
}

CKXLabelTTF* makeLabel(const char* text, const engine::Point& place) {
    CKXLabelTTF* label = CKXLabelTTF::create(text, kFont, kFontSize);
    if (label == nullptr) {
        return nullptr;
    }
    SetKXLabelTTFColor(label, kColors);
    label->setPosition(place);
    return label;
}

void showFrame(engine::Sprite* sprite, const char* frame, float scale) {
    // When the frame is not in the cache, the sprite keeps its present picture and only the scale
    // changes.
    if (engine::SpriteFrame* picture = engine::SpriteFrameCache::getInstance()->spriteFrameByName(frame)) {
        sprite->setDisplayFrame(picture);
    }
    sprite->setScale(scale);
}

engine::Sprite* makeSprite(const char* frame, const engine::Point& place) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite != nullptr) {
        sprite->setPosition(place);
    }
    return sprite;
}

}  // namespace

CStageProgressInfo* CStageProgressInfo::create() {
    return engine::create(new CStageProgressInfo());
}

bool CStageProgressInfo::init() {
    engine::log("CSkillUIStageInfo::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // With the anchor at the middle, the entrance and rest places name the panel's centre, and the
    // panel grows and shrinks around that point.
    ignoreAnchorPointForPosition(false);
    setAnchorPoint(engine::Point(0.5f, 0.5f));
    setContentSize(engine::Size(301.0f, 78.0f));
    if (!_initPlates() || !_initBar()) {
        return false;
    }
    // Comes after _initBar, because it may run actions on the bar and the marker.
    _setProgress(0.0f);
    return true;
}

bool CStageProgressInfo::_initPlates() {
    engine::Sprite* background = makeSprite("StageProgressContentBG.png", engine::Point(189.0f, 22.0f));
    engine::Sprite* plate = makeSprite("StageBG.png", engine::Point(152.0f, 39.0f));
    // The texts "1" and "0/30" are placeholders until _readTask writes the real values at the
    // first showing.
    m_pStageNumLabel = makeLabel("1", engine::Point(38.0f, 39.0f));
    m_pTaskIcon = makeSprite("FlyHead.png", engine::Point(140.0f, 65.0f));
    m_pProgressLabel = makeLabel("0/30", engine::Point(220.0f, 58.0f));
    if (background == nullptr || plate == nullptr || m_pStageNumLabel == nullptr || m_pTaskIcon == nullptr ||
        m_pProgressLabel == nullptr) {
        return false;
    }
    addChild(background);
    addChild(plate);
    addChild(m_pStageNumLabel);
    addChild(m_pTaskIcon);
    addChild(m_pProgressLabel);
    return true;
}

bool CStageProgressInfo::_initBar() {
    engine::Sprite* content = engine::Sprite::createWithSpriteFrameName("StageProgressContent.png");
    m_pProgressBar = content != nullptr ? engine::ProgressTimer::create(content) : nullptr;
    m_pFlyHead = makeSprite("FlyHead.png", engine::Point(300.0f, 22.0f));
    if (m_pProgressBar == nullptr || m_pFlyHead == nullptr) {
        return false;
    }
    m_pProgressBar->setType(engine::ProgressTimerType::Bar);
    // The bar fills from its right end to the left, over its full height, which matches the
    // marker's way from x 300 to the left.
    m_pProgressBar->setMidpoint(engine::Point(1.0f, 0.0f));
    m_pProgressBar->setBarChangeRate(engine::Point(1.0f, 0.0f));
    m_pProgressBar->setScale(1.02f);
    m_pProgressBar->setPosition(191.0f, 21.5f);
    addChild(m_pProgressBar);
    addChild(m_pFlyHead);
    // Kept because each later target is measured from the start and not from where the marker
    // happens to be.
    m_ptFlyHeadStart = m_pFlyHead->getPosition();
    return true;
}

void CStageProgressInfo::setUpdate(bool update) {
    if (!update) {
        // This ends an entrance still under way. The bar and the marker are nodes with actions of
        // their own, which this call does not stop.
        stopAllActions();
        return;
    }
    setPosition(kEntrancePlace);
    // The entrance lasts 0.5 + 0.5 + 1.0 = 2 seconds; in the last second the panel shrinks and
    // moves at the same time.
    runAction(engine::Sequence::create(engine::ScaleTo::create(kPopTime, kPopScale),
                                       engine::DelayTime::create(kPauseTime),
                                       engine::Spawn::create(engine::ScaleTo::create(kSettleTime, 1.0f),
                                                             engine::MoveTo::create(kSettleTime, kRestPlace))));
    _readTask();
    // Has to follow _readTask, whose stage number, totals and label text it overwrites with those
    // of the wave.
    if (CGameManager::Instance()->m_bOpenEndless) {
        readEndlessFlyToPro();
    }
}

void CStageProgressInfo::_readTask() {
    m_pStageNumLabel->setString(std::to_string(CGameManager::Instance()->m_uStageNum));
    const st_Stage_DB record = stageRecord();
    // The bar's total is the number of flies whatever the task is, so it is set before the kinds
    // part ways.
    m_iAppearTotal = record.flyTotal;
    const st_Stage_Task& task = record.task;
    if (task.kind == kKindHoldOut) {
        showFrame(m_pTaskIcon, "StageProgressClock.png", kClockScale);
        // For this kind the total is a time in seconds, and the label starts at the full time: a
        // target of 125 reads "2:05".
        m_iProgressTotal = task.target;
        m_pProgressLabel->setString(clockText(m_iProgressTotal));
        return;
    }
    if (task.kind == kKindKeepCheeses) {
        showFrame(m_pTaskIcon, "GameCheese.png", kCheeseScale);
        // The label shows the cakes to keep against the cakes alive: 3 to keep with 5 alive reads
        // "3/5". This kind does not use m_iProgressTotal.
        m_pProgressLabel->setString(ratioText(static_cast<unsigned>(task.keep), liveCheeses()));
        return;
    }
    showFrame(m_pTaskIcon, "FlyHead.png", kFlyHeadScale);
    m_iProgressTotal = m_iAppearTotal;
    m_pProgressLabel->setString(ratioText(0, m_iProgressTotal));
}

// What n means depends on the task: seconds held out, cakes still alive, or flies killed.
void CStageProgressInfo::setFinishedProgress(unsigned n) {
    m_iFinishedProgress = n;
    const st_Stage_Task task = stageRecord().task;
    if (task.kind == kKindHoldOut) {
        // The clock counts down: 5 of 125 seconds leave 120, shown as "2:00". Past the target it
        // stays at "0:00", where the unsigned difference would wrap to a huge time.
        m_pProgressLabel->setString(clockText(n < m_iProgressTotal ? m_iProgressTotal - n : 0));
        return;
    }
    if (task.kind == kKindKeepCheeses) {
        m_pProgressLabel->setString(ratioText(static_cast<unsigned>(task.keep), n));
        return;
    }
    m_pProgressLabel->setString(ratioText(n, m_iProgressTotal));
}

void CStageProgressInfo::setFlyAppear(unsigned n) {
    m_iFlyAppear = n;
    // A stage or wave without flies keeps an empty bar; the division below needs a total above 0.
    if (m_iAppearTotal == 0) {
        _setProgress(0.0f);
        return;
    }
    const float fraction = static_cast<float>(n) / static_cast<float>(m_iAppearTotal);
    // More flies than the total, such as 31 of 30, still give a full bar and no more.
    _setProgress(fraction < 1.0f ? fraction : 1.0f);
}

void CStageProgressInfo::readEndlessFlyToPro() {
    const unsigned wave = CPlayer::Instance()->getEndlessCount();
    m_pStageNumLabel->setString(std::to_string(wave));
    const CGameCore* core = CGameCore::running();
    st_Endless_Fly_DB layout;
    // Without a running battle, layout 0 is used for the wave.
    GetStaticDB()->readEndlessFlyDB(core != nullptr ? core->m_iEndlessLayout : 0, wave, layout);
    m_iAppearTotal = layout.flyTotal;
    m_iProgressTotal = layout.flyTotal;
    m_pProgressLabel->setString(ratioText(0, m_iProgressTotal));
    // Runs the bar and the marker back to the start for the new wave; the total set above must be
    // in place by then.
    setFlyAppear(0);
}

void CStageProgressInfo::_setProgress(float fraction) {
    // Rounded up, so the first fly already shows: 1 of 30 is 3.33 percent and becomes 4.
    const auto percent = static_cast<std::uint32_t>(std::ceil(fraction * 100.0f));
    // With many flies, neighbouring counts can share a percent: 1 and 2 of 200 both give 1.
    // Returning here lets a move in progress finish undisturbed.
    if (percent == m_iShownPercent) {
        return;
    }
    // The smaller value is taken from the larger, because the bar can also run back and an
    // unsigned difference must not go below 0.
    const std::uint32_t distance = percent > m_iShownPercent ? percent - m_iShownPercent : m_iShownPercent - percent;
    const float duration = static_cast<float>(distance) / m_fBarSpeed;
    // A newer target replaces the unfinished run, which would otherwise go on pulling the bar to
    // the old one. The marker is treated alike and gets the same duration, so the two move
    // together.
    m_pProgressBar->stopAllActions();
    m_pProgressBar->runAction(engine::ProgressTo::create(duration, static_cast<float>(percent)));
    m_pFlyHead->stopAllActions();
    // At 50 percent the marker stands at 300 - 50 * 1.96 = 202, at 100 percent at 104.
    const engine::Point target(m_ptFlyHeadStart.x - static_cast<float>(percent) * kMarkerStep, m_ptFlyHeadStart.y);
    m_pFlyHead->runAction(engine::MoveTo::create(duration, target));
    // This is the percent being moved to, not the one drawn at the moment, so the next duration is
    // reckoned from this target.
    m_iShownPercent = percent;
}
