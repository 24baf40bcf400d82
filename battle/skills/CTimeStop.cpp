/*
 * Runs the time-stop item as a countdown. setUpdate() connects _start() to the item-used message;
 * _start() shows the clock, fills m_fStopLeft and schedules _update(), which turns the hand,
 * spends the time and calls _castEffect() and _removeEffect(). m_bStopped tells the first frame of
 * a use from the later ones. The stop itself is a switch on the running CGameCore, and without a
 * battle both calls leave it alone.
 */
#include "battle/skills/CTimeStop.h"

#include "battle/BattleData.h"
#include "battle/CCoreAchieve.h"
#include "battle/CGameCore.h"
#include "data/CStaticDB.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "engine/Sprite.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kTimeStopItem = 11;
// The middle of the field, where the clock stands.
const engine::Point kClockPosition(480.0f, 320.0f);
// How far above the face's centre the hand turns.
constexpr float kHandRaise = 10.0f;
constexpr float kFullTurn = 360.0f;
constexpr const char* kSnowFile = "Particle/snow.plist";
const engine::Point kSnowPlace(0.0f, 640.0f);
constexpr int kSnowZ = 0;

}  // namespace

CTimeStop* CTimeStop::create() {
    return engine::create(new CTimeStop());
}

bool CTimeStop::init() {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // The record counts in tenths of a second, so a lifeTime of 50 gives 5.0 s.
    m_fStopTime = static_cast<float>(CPlayer::Instance()->getSkillInfo(kTimeStopItem).lifeTime) / 10.0f;
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName("Skill_11_2.png");
    engine::Sprite* hand = engine::Sprite::createWithSpriteFrameName("Skill_11_1.png");
    // Both pictures are checked before either is stored or added, so a failed init leaves no
    // half-built clock.
    if (face == nullptr || hand == nullptr) {
        return false;
    }
    m_pClockFace = face;
    m_pClockFace->setPosition(kClockPosition);
    m_pClockFace->setVisible(false);
    addChild(m_pClockFace);
    m_pClockHand = hand;
    m_pClockHand->setAnchorPoint(engine::Point(0.5f, 0.5f));
    const engine::Size faceSize = m_pClockFace->getBoundingBox().size;
    // Half the face's size is its centre in the face's own space: a face of 100 by 100 puts the
    // hand at (50, 60).
    m_pClockHand->setPosition(faceSize.width / 2.0f, faceSize.height / 2.0f + kHandRaise);
    m_pClockFace->addChild(m_pClockHand);
    return true;
}

void CTimeStop::setUpdate(bool update) {
    if (update) {
        CGameManager::Instance()->registerMsgFunction<CTimeStop>(E_GAME_MSG_ITEM_USED, this, &CTimeStop::_start);
        return;
    }
    // There may be no manager any more, and then there is nothing to unregister from.
    if (CGameManager* manager = CGameManager::existingInstance()) {
        manager->removeMsgFunction(E_GAME_MSG_ITEM_USED, this);
    }
    stopAllActions();
}

void CTimeStop::_start(unsigned /*value*/) {
    CPlayer* player = CPlayer::Instance();
    // The message is sent for item uses in general and its value is not read, so the equipped item
    // decides whether this use is meant for the time stop.
    if (player->getEquipItem() != kTimeStopItem) {
        return;
    }
    const CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->addItemUseNums(kTimeStopItem, 1);
    }
    player->setGameScore(player->getGameScore() + GetStaticDB()->getScoreByUseItem(kTimeStopItem), true);
    PlayAudioEffect(kTimeStopItem, false);
    // Clearing the flag makes the next _update() call _castEffect(), also when a stop is already
    // running.
    m_bStopped = false;
    m_pClockFace->setVisible(true);
    m_pClockHand->setRotation(0.0f);
    if (m_pSnow == nullptr) {
        m_pSnow = engine::ParticleSystem::create(kSnowFile);
        if (m_pSnow != nullptr) {
            m_pSnow->setPosition(kSnowPlace);
            m_pSnow->setPositionType(engine::ParticlePositionType::Relative);
            // With automatic removal on, the particle node could leave by itself and m_pSnow would
            // point at a dead object. _removeEffect() takes it away instead.
            m_pSnow->setAutoRemoveOnFinish(false);
            addChild(m_pSnow, kSnowZ);
        }
    }
    m_fStopLeft = m_fStopTime;
    schedule(schedule_selector(CTimeStop::_update));
}

void CTimeStop::_update(float dt) {
    if (m_fStopLeft <= 0.0f) {
        return;
    }
    // The hand is set before this frame's time is taken off, so it starts at 0 degrees; with 1.25
    // s left of 5.0 s it stands at 270. The division cannot meet a zero length, because
    // m_fStopLeft is filled from m_fStopTime and is above zero here.
    m_pClockHand->setRotation((m_fStopTime - m_fStopLeft) / m_fStopTime * kFullTurn);
    m_fStopLeft -= dt;
    if (!m_bStopped) {
        m_bStopped = true;
        _castEffect();
        return;
    }
    if (m_fStopLeft <= 0.0f) {
        _removeEffect();
    }
}

void CTimeStop::_castEffect() {
    if (CGameCore* core = CGameCore::running()) {
        core->setTimeStop(true);
    }
}

void CTimeStop::_removeEffect() {
    if (CGameCore* core = CGameCore::running()) {
        core->setTimeStop(false);
    }
    m_fStopLeft = 0.0f;
    m_pClockFace->setVisible(false);
    if (m_pSnow != nullptr) {
        removeChild(m_pSnow, true);
        // Cleared so that the next use builds new snow instead of touching the removed node.
        m_pSnow = nullptr;
    }
    unschedule(schedule_selector(CTimeStop::_update));
}
