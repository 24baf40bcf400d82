/*
 * Prepares the splash animation once for all spits and passes each shot to the shared
 * StartSpiderWeapon template, with the spit class and its weapon id.
 */
#include "battle/skills/CSprayPoisonMg.h"

#include "battle/skills/CSprayPoison.h"
#include "battle/skills/SpiderWeapons.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "widgets/KXCommon.h"

namespace {

constexpr unsigned kWeaponId = 15;
// The splash: the eight frames from 2 on (frame 1 is the flying drop), cached
// under their common prefix.
constexpr const char* kSplashAnimation = "Spider_Skill_3_";
constexpr unsigned kSplashFirstFrame = 2;
constexpr unsigned kSplashFrames = 8;
// Twelve frames a second, so the eight frames take about 0.67 s.
constexpr float kSplashFrameTime = 1.0f / 12.0f;

}  // namespace

CSprayPoisonMg* CSprayPoisonMg::create() {
    return engine::create(new CSprayPoisonMg());
}

bool CSprayPoisonMg::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    // A landing spit asks for the animation by name only, so this key must stay equal to the one
    // CSprayPoison::_landingAnimation() returns.
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameNameFromStartIndex(kSplashAnimation, kSplashFirstFrame, kSplashFrames, kSplashFrameTime),
        kSplashAnimation);
    return true;
}

void CSprayPoisonMg::start(const engine::Point& from, const engine::Point& to, unsigned strength) {
    StartSpiderWeapon<CSprayPoison>(this, kWeaponId, strength, from, to);
}
