#include "battle/skills/CFart.h"

#include "battle/skills/PoisonCloud.h"
#include "battle/skills/SpiderWeapons.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "engine/RemoveSelf.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kFartSkill = 14;
// The gas's start colour, in the particle system's own colour components.
const engine::Color4F kGasColour(255.0f, 0.0f, 255.0f, 255.0f);
constexpr int kStepPriority = 1;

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
    if (engine::ParticleSystem* gas = AddPoisonGas(*this, m_ptCentre, m_iRadius, m_iArtSize)) {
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
    PoisonFliesInReach(kFartSkill, m_ptCentre, m_iRadius, m_fEffectLife, m_iDamage);
}

void CFart::_removeSkill() {
    unscheduleUpdate();
    runAction(engine::RemoveSelf::create());
}
