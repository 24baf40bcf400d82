#include "battle/skills/CPoison.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "engine/RefVector.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kPoisonSkill = 6;
constexpr const char* kGas = "Particle/poison.plist";
constexpr int kGasZ = 2;
constexpr int kGasTag = 0;
// The gas spreads over one and a half times the reach.
constexpr float kGasSpread = 1.5f;
constexpr int kStepPriority = 1;
// Between two poison hits on a fly.
constexpr float kTickInterval = 1.0f;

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
    m_fLife = static_cast<float>(record.lifeTime) / 10.0f;
    return true;
}

void CPoison::start(const engine::Point& point) {
    m_ptCenter = point;
    if (engine::ParticleSystem* gas = engine::ParticleSystem::create(kGas)) {
        addChild(gas, kGasZ, kGasTag);
        gas->setPositionType(engine::ParticlePositionType::Relative);
        gas->setAutoRemoveOnFinish(true);
        gas->setPosition(m_ptCenter);
        gas->setScale(static_cast<float>(m_iRadius) * kGasSpread / static_cast<float>(m_iArtSize));
        m_pParticle = gas;
    }
    if (CCoreAchieve* achieve = statistics()) {
        achieve->setIsSkillUsed(kPoisonSkill, true);
        achieve->m_bWaveSkillUsed[kPoisonSkill - 1] = true;
    }
    scheduleUpdateWithPriority(kStepPriority);
}

void CPoison::update(float dt) {
    if (!(m_fLife > 0.0f)) {
        return;
    }
    _castEffect();
    m_fLife -= dt;
    if (m_fLife <= 0.0f) {
        m_fLife = 0.0f;
        _removeSkill();
    }
}

void CPoison::_castEffect() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    // A poisoned fly may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (!fly->checkColision(m_ptCenter, m_iRadius)) {
            continue;
        }
        // A fly poisoned already keeps its ticks and takes the swamp's life left.
        fly->addSkillEffect(kPoisonSkill, m_fLife, kTickInterval, static_cast<float>(m_iDamage), true);
        countFirstPass();
    }
    closePass(kPoisonSkill);
}

void CPoison::_removeSkill() {
    unscheduleUpdate();
    setVisible(false);
    m_bIsOver = true;
}
