/*
 * Keeps a cloud of gas on one point and poisons the flies in reach until its time is up. init
 * copies the numbers from the player's record, start places the gas and schedules update, and
 * update runs the hit passes and counts the life down. When the life reaches zero the swamp flags
 * itself and leaves its removal to the manager.
 */
#include "battle/skills/CPoison.h"

#include "battle/CCoreAchieve.h"
#include "battle/CGameCore.h"
#include "battle/skills/PoisonCloud.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "profile/CPlayer.h"

#include <optional>

namespace {

constexpr unsigned kPoisonSkill = 6;
constexpr int kStepPriority = 1;

CCoreAchieve* statistics() {
    CGameCore* core = CGameCore::running();
    return core != nullptr ? core->m_pCoreAchieve.get() : nullptr;
}

}  // namespace

CPoison* CPoison::create() {
    return engine::create(new CPoison());
}

bool CPoison::init() {
    if (!CSkillEffect::init()) {
        return false;
    }
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kPoisonSkill);
    // Without a picture size the gas's scale would be infinite.
    if (record.id == 0 || record.scaleBase == 0) {
        return false;
    }
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    m_iDamage = record.damage;
    // The record holds the life in tenths of a second: 50 becomes 5.0 s.
    m_fLife = static_cast<float>(record.lifeTime) / 10.0f;
    return true;
}

void CPoison::start(const engine::Point& point) {
    m_ptCenter = point;
    m_pParticle = AddPoisonGas(*this, m_ptCenter, m_iRadius, m_iArtSize);
    if (CCoreAchieve* achieve = statistics()) {
        achieve->markSkillCast(kPoisonSkill);
    }
    scheduleUpdateWithPriority(kStepPriority);
}

void CPoison::update(float dt) {
    if (!(m_fLife > 0.0f)) {
        return;
    }
    // The pass comes before the subtraction, so the life it hands to the poison is always above
    // zero.
    _castEffect();
    m_fLife -= dt;
    if (m_fLife <= 0.0f) {
        m_fLife = 0.0f;
        _removeSkill();
    }
}

void CPoison::_castEffect() {
    // A fly poisoned already keeps its ticks and takes the swamp's life left.
    const std::optional<unsigned> caught = PoisonFliesInReach(kPoisonSkill, m_ptCenter, m_iRadius, m_fLife, m_iDamage);
    // An empty result leaves the first pass open for a later frame, while a count of 0 goes on and
    // closes it.
    if (!caught) {
        return;
    }
    countFirstPass(*caught);
    closePass(kPoisonSkill);
}

void CPoison::_removeSkill() {
    unscheduleUpdate();
    setVisible(false);
    m_bIsOver = true;
}
