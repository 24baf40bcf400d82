/*
 * One silk projectile that sticks, hurts and wraps the flies where it lands. It fills in the hooks
 * of CSpiderShot: the picture, its angle, the landing animation, the hit on one fly and what
 * follows the hit. The numbers come from the player's record in init, and m_fLife sets the length
 * of both the hold and the twine.
 */
#include "battle/skills/CSilking.h"

#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "battle/flies/CFlyEffectMg.h"
#include "data/E_FLY_TYPE.h"
#include "data/st_Skill_Info.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kSilkSkill = 16;
// The fly's key of the silk twine.
constexpr unsigned kTwineKey = 16;
constexpr std::uint32_t kDyingState = 5;
constexpr const char* kFirstFrame = "Spider_Skill_4_1_1.png";
constexpr const char* kFlightAnimation = "Spider_Skill_4_1_1";
constexpr const char* kLandingAnimation = "Spider_Skill_4_1_2";

// The flies a silk shot never holds: a dying one and the boss.
bool isSpared(const CFlyBase& fly) {
    return fly.m_iState == kDyingState || fly.m_iFlyType == E_FLY_BOSS;
}

}  // namespace

CSilking* CSilking::create() {
    return engine::create(new CSilking());
}

bool CSilking::init() {
    if (!CSpiderShot::init()) {
        return false;
    }
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kSilkSkill);
    m_iRadius = record.reach;
    // The record holds the time in tenths of a second: 30 becomes 3.0 s.
    m_fLife = static_cast<float>(record.lifeTime) / 10.0f;
    m_iDamage = record.damage;
    m_iDamageType = static_cast<E_DAMAGE_TYPE>(record.damageType);
    m_iDeadType = static_cast<E_DEAD_TYPE>(record.deadType);
    return true;
}

engine::Sprite* CSilking::_makeSprite() {
    engine::Sprite* silk = engine::Sprite::createWithSpriteFrameName(kFirstFrame);
    if (silk == nullptr) {
        return nullptr;
    }
    silk->setScale(m_fScale);
    // When no flight animation can be made, the sprite simply flies on its first frame.
    if (engine::Animate* flight =
            engine::Animate::create(engine::AnimationCache::getInstance()->animationByName(kFlightAnimation))) {
        silk->runAction(flight);
    }
    return silk;
}

float CSilking::_aimRotation(const engine::Point& from, const engine::Point& to) {
    // The target goes in first and the start second, the reverse of this method's own order.
    return getPointAngle(to, from);
}

const char* CSilking::_landingAnimation() const {
    return kLandingAnimation;
}

// The running effect is added before anything else is done to the fly, because its result decides
// whether the shot may hold it. Damage and twine therefore reach a fly only when this shot's
// effect was accepted.
void CSilking::_hitFly(CFlyBase& fly) {
    if (isSpared(fly) || !fly.checkColision(m_pSprite->getPosition(), m_iRadius)) {
        return;
    }
    // A fly some silk holds already is left alone.
    if (!fly.addSkillEffect(kSilkSkill, m_fLife, 0.0f, 0.0f, false)) {
        return;
    }
    fly.setStick();
    // damaged needs somewhere to report a kill; the shot makes no use of the answer.
    bool killed = false;
    fly.damaged(m_iDamage, m_iDamageType, m_iDeadType, killed);
    if (CGameCore* core = CGameCore::running(); core != nullptr && core->m_pFlyEffectMg != nullptr) {
        core->m_pFlyEffectMg->playAction(kTwineKey, &fly, m_fLife);
    }
}

void CSilking::_afterHit() {
    // The silk manager keeps no effect list and runs no purge, so the shot has to take itself out.
    _removeSelf();
}
