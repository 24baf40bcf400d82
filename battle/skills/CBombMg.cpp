/*
 * Prepares the blast animation once, turns accepted touches into grenades and clears finished ones
 * each frame. Each grenade is both a child, to be drawn, and an entry of m_pEffectArray, the list
 * of running effects.
 */
#include "battle/skills/CBombMg.h"

#include "battle/skills/CBomb.h"
#include "data/st_Skill_Info.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

namespace {

constexpr unsigned kBombSkill = 2;
// The blast's numbered frames, cached under their common prefix.
constexpr const char* kBlastAnimation = "Skill_2_";
constexpr unsigned kBlastFrames = 13;
constexpr float kBlastFrameTime = 1.0f / 12.0f;
constexpr int kGrenadeZ = 1;
constexpr int kPurgePriority = 1;

}  // namespace

CBombMg* CBombMg::create() {
    return engine::create(new CBombMg());
}

CBombMg::CBombMg() : CTouchSkillMg(kBombSkill) {}

bool CBombMg::init() {
    if (!CTouchSkillMg::init()) {
        return false;
    }
    // Grenades look the animation up under this same key at their blast, so it has to be cached
    // before the first one goes off.
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kBlastAnimation, kBlastFrames, kBlastFrameTime), kBlastAnimation);
    scheduleUpdateWithPriority(kPurgePriority);
    return true;
}

void CBombMg::update(float /*dt*/) {
    _purgeEffects();
}

bool CBombMg::_castAt(unsigned slot, const engine::Point& point) {
    if (CPlayer::Instance()->getSkillInfo(kBombSkill).id == 0) {
        return false;
    }
    CBomb* grenade = CBomb::create();
    if (grenade == nullptr) {
        return false;
    }
    // The charge is used only now that the grenade exists, so a failed creation costs nothing.
    _castSkill(slot);
    addChild(grenade, kGrenadeZ);
    grenade->start(point);
    m_pEffectArray.pushBack(grenade);
    return true;
}
