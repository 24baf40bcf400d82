/*
 * Prepares the shared bite animation once and turns each request into a separate CFangs. The bites
 * look the animation up by name, so init must have run before the first start.
 */
#include "battle/skills/CFangsMg.h"

#include "battle/skills/CFangs.h"
#include "battle/skills/SpiderWeapons.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "widgets/KXCommon.h"

namespace {

constexpr unsigned kWeaponId = 13;
// The bite's seven frames, cached under their common prefix.
constexpr const char* kBiteAnimation = "Spider_Skill_1_";
constexpr unsigned kBiteFrames = 7;
// Seven frames at this pace last about 0.83 s.
constexpr float kBiteFrameTime = 0.1190476f;

}  // namespace

CFangsMg* CFangsMg::create() {
    return engine::create(new CFangsMg());
}

bool CFangsMg::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kBiteAnimation, kBiteFrames, kBiteFrameTime), kBiteAnimation);
    return true;
}

void CFangsMg::start(const engine::Point& from, CFlyBase* fly, unsigned strength) {
    // CFangs::start reads the fly's position straight away, so null has to stop here.
    if (fly == nullptr) {
        return;
    }
    StartSpiderWeapon<CFangs>(this, kWeaponId, strength, from, fly);
}
