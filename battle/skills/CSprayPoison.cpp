/*
 * Supplies the parts that CSpiderShot leaves open for a poison projectile: its sprite, its
 * rotation, its landing animation and its effect on a fly. init() loads the radius and damage that
 * the shared flight code works with, so setDamageRate(), which scales the loaded damage, has to
 * come after it and before the hit.
 */
#include "battle/skills/CSprayPoison.h"

#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"

#include <algorithm>

namespace {

constexpr unsigned kSprayPoisonSkill = 15;
constexpr const char* kDropFrame = "Spider_Skill_3_1.png";
constexpr const char* kSplashAnimation = "Spider_Skill_3_";
// Between two poison ticks on a fly.
constexpr float kTickInterval = 1.0f;
constexpr unsigned kFullSpeed = 100;

}  // namespace

CSprayPoison* CSprayPoison::create() {
    return engine::create(new CSprayPoison());
}

bool CSprayPoison::init() {
    if (!CSpiderShot::init()) {
        return false;
    }
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kSprayPoisonSkill);
    m_iRadius = record.reach;
    m_iDamage = record.damage;
    m_iSlowPercent = record.percent;
    // The record counts in tenths of a second, so an interval of 35 gives 3.5 s.
    m_fEffectLife = static_cast<float>(record.interval) / 10.0f;
    return true;
}

engine::Sprite* CSprayPoison::_makeSprite() {
    return engine::Sprite::createWithSpriteFrameName(kDropFrame);
}

float CSprayPoison::_aimRotation(const engine::Point& from, const engine::Point& to) {
    return getPointAngle(from, to);
}

const char* CSprayPoison::_landingAnimation() const {
    return kSplashAnimation;
}

void CSprayPoison::_hitFly(CFlyBase& fly) {
    if (!fly.checkColision(m_pSprite->getPosition(), m_iRadius)) {
        return;
    }
    // Only a fly no spit has poisoned yet is poisoned and slowed.
    if (fly.addSkillEffect(kSprayPoisonSkill, m_fEffectLife, kTickInterval, static_cast<float>(m_iDamage), false)) {
        // setFrost() gets the speed that remains: a slow of 30 passes 70. The cap keeps the
        // unsigned subtraction from wrapping, so 120 passes 0.
        fly.setFrost(kFullSpeed - std::min(m_iSlowPercent, kFullSpeed));
    }
}
