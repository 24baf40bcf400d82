/*
 * Plays one vortex from placement to end. start() sizes and places the picture and schedules
 * update(), which runs a hit pass in _castEffect() and then takes the frame's time off m_fLife.
 * Skill effect 7 on a fly marks it as caught, so the vortex keeps no list of its own.
 * _removeSkill() only hides and flags the vortex; taking it out of its parent is left to the
 * holder, which can go by m_bIsOver.
 */
#include "battle/skills/CVortex.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/FadeTo.h"
#include "engine/RefVector.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kVortexSkill = 7;
constexpr const char* kVortexFrame = "Skill_7_1.png";
// One turn against the clock every 0.5 s.
constexpr float kTurnTime = 0.5f;
constexpr float kTurn = -360.0f;
// The closing fade: the last 0.3 s, to half opacity.
constexpr float kFadeTime = 0.3f;
constexpr std::uint8_t kFadedOpacity = 128;
constexpr int kLifePriority = 1;

}  // namespace

CVortex* CVortex::create() {
    return engine::create(new CVortex());
}

bool CVortex::init() {
    if (!CSkillEffect::init()) {
        return false;
    }
    m_pSprite = engine::Sprite::createWithSpriteFrameName(kVortexFrame);
    if (m_pSprite == nullptr) {
        return false;
    }
    addChild(m_pSprite);
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kVortexSkill);
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    // Tenths of a second again: a lifeTime of 45 gives 4.5 s.
    m_fLife = static_cast<float>(record.lifeTime) / 10.0f;
    return true;
}

void CVortex::start(const engine::Point& point) {
    // Scales the picture to the reach: a reach of 150 on an art size of 100 gives 1.5. Without the
    // casts the integer division would give 1.
    m_pSprite->setScale(static_cast<float>(m_iRadius) / static_cast<float>(m_iArtSize));
    m_pSprite->setPosition(point);
    m_pSprite->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnTime, kTurn)));
    const CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->markSkillCast(kVortexSkill);
    }
    scheduleUpdateWithPriority(kLifePriority);
}

void CVortex::update(float dt) {
    if (m_fLife <= 0.0f) {
        return;
    }
    // The pass comes before the time is taken off, so the hold handed to a caught fly is above
    // zero and covers the current frame too.
    _castEffect();
    m_fLife -= dt;
    if (m_fLife <= 0.0f) {
        m_fLife = 0.0f;
        _removeSkill();
        return;
    }
    // The flag lets the fade start once; without it each of the last frames would add another
    // fade.
    if (m_fLife <= kFadeTime && !m_bFaded) {
        m_pSprite->runAction(engine::FadeTo::create(kFadeTime, kFadedOpacity));
        m_bFaded = true;
    }
}

void CVortex::_castEffect() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    const engine::Point centre = m_pSprite->getPosition();
    // A catch may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (CFlyBase* fly : flies) {
        if (fly->m_iFlyType == E_FLY_BOSS || !fly->checkColision(centre, m_iRadius)) {
            continue;
        }
        // Refused for a fly that already carries the effect. Skipping it keeps the pull from being
        // restarted every frame and the fly from being counted twice.
        if (!fly->addSkillEffect(kVortexSkill, m_fLife, 0.0f, 0.0f, false)) {
            continue;
        }
        fly->setControled(centre, m_fLife, true);
        countFirstPass();
    }
    // Runs after the walk even when nothing was caught, so an empty first pass is closed as well.
    closePass(kVortexSkill);
}

void CVortex::_removeSkill() {
    // The spin repeats forever and would not end by itself.
    m_pSprite->stopAllActions();
    unscheduleUpdate();
    setVisible(false);
    m_bIsOver = true;
}
