#include "battle/skills/CFart.h"

#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "battle/skills/SpiderWeapons.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "engine/RefVector.h"
#include "engine/RemoveSelf.h"
#include "profile/CPlayer.h"

#include <string>

namespace {

constexpr unsigned kFartSkill = 14;
constexpr const char* kParticleFolder = "Particle/";
constexpr const char* kGasFile = "poison.plist";
constexpr int kGasZ = 2;
constexpr int kGasTag = 0;
// The gas spreads over one and a half times the reach.
constexpr float kGasSpread = 1.5f;
// The gas's start colour, in the particle system's own colour components.
const engine::Color4F kGasColour(255.0f, 0.0f, 255.0f, 255.0f);
constexpr int kStepPriority = 1;
// Between two poison ticks on a fly.
constexpr float kTickInterval = 1.0f;

}  // namespace

CFart* CFart::create() {
    return engine::create(new CFart());
}

bool CFart::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kFartSkill);
    // Without a picture size the gas's scale would be infinite.
    if (record.scaleBase == 0) {
        return false;
    }
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    m_fLife = static_cast<float>(record.lifeTime) / 10.0f;
    m_iDamage = record.damage;
    m_fEffectLife = static_cast<float>(record.interval) / 10.0f;
    return true;
}

void CFart::setDamageRate(unsigned strength) {
    m_iDamage = SpiderWeaponDamage(m_iDamage, strength);
}

void CFart::start(const engine::Point& at) {
    m_ptCentre = at;
    if (engine::ParticleSystem* gas = engine::ParticleSystem::create(std::string(kParticleFolder) + kGasFile)) {
        addChild(gas, kGasZ, kGasTag);
        gas->setPositionType(engine::ParticlePositionType::Relative);
        gas->setAutoRemoveOnFinish(true);
        gas->setPosition(m_ptCentre);
        gas->setScale(static_cast<float>(m_iRadius) * kGasSpread / static_cast<float>(m_iArtSize));
        gas->setStartColor(kGasColour);
        m_pParticle = gas;
    }
    scheduleUpdateWithPriority(kStepPriority);
}

void CFart::update(float dt) {
    if (m_fLife > 0.0f) {
        _castEffect();
        m_fLife -= dt;
    }
    // A cloud of no life goes in its first frame rather than staying for ever.
    if (m_fLife <= 0.0f) {
        m_fLife = 0.0f;
        _removeSkill();
    }
}

void CFart::_castEffect() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    // A poisoned fly may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (fly->checkColision(m_ptCentre, m_iRadius)) {
            fly->addSkillEffect(kFartSkill, m_fEffectLife, kTickInterval, static_cast<float>(m_iDamage), true);
        }
    }
}

void CFart::_removeSkill() {
    unscheduleUpdate();
    runAction(engine::RemoveSelf::create());
}
