/*
 * Plays one spider bite and hands its poison to the bitten fly. init reads the damage and
 * duration, setDamageRate may then scale the damage, and start passes both to the fly, so any
 * scaling has to come before start. After that the poison no longer depends on this sprite, which
 * goes when its animation ends.
 */
#include "battle/skills/CFangs.h"

#include "battle/flies/CFlyBase.h"
#include "battle/skills/SpiderWeapons.h"
#include "data/st_Skill_Info.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/SpriteFrameCache.h"
#include "profile/CPlayer.h"

namespace {

constexpr unsigned kFangsSkill = 13;
constexpr const char* kFirstFrame = "Spider_Skill_1_1.png";
constexpr const char* kBiteAnimation = "Spider_Skill_1_";
// The bite hangs from the fly's centre.
const engine::Point kBiteAnchor(0.5f, 0.0f);
// Between two poison ticks on the fly.
constexpr float kTickInterval = 1.0f;

}  // namespace

CFangs* CFangs::create() {
    return engine::create(new CFangs());
}

float CFangs::getPointAngle(const engine::Point& a, const engine::Point& b) {
    return SpiderWeaponAngle(a, b);
}

bool CFangs::init() {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(kFirstFrame);
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        return false;
    }
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kFangsSkill);
    m_iDamage = record.damage;
    // The record holds tenths of a second: 35 becomes 3.5 s.
    m_fEffectLife = static_cast<float>(record.lifeTime) / 10.0f;
    return true;
}

void CFangs::setDamageRate(unsigned strength) {
    // Works on the current value, so a second call compounds: 40 at 50 percent gives 20, then 10.
    m_iDamage = SpiderWeaponDamage(m_iDamage, strength);
}

// The fly is used without a check and must not be null; CFangsMg::start turns null away.
void CFangs::start(const engine::Point& from, CFlyBase* fly) {
    runAction(SpiderWeaponAnimationThen(kBiteAnimation,
                                        {engine::CallFunc::create(this, callfunc_selector(CFangs::_OnFangsEnd))}));
    setAnchorPoint(kBiteAnchor);
    setPosition(fly->getPosition());
    // Reads back the position set just above, so the order of these two lines matters.
    setRotation(getPointAngle(from, getPosition()));
    // A fly poisoned by a bite already keeps its ticks and has their life renewed.
    fly->addSkillEffect(kFangsSkill, m_fEffectLife, kTickInterval, static_cast<float>(m_iDamage), true);
}

void CFangs::_OnFangsEnd() {
    setVisible(false);
    runAction(engine::RemoveSelf::create());
}
