/*
 * Prepares the silk shot's two animations and launches the shots. init puts both into the shared
 * cache, where each CSilking looks them up by name, so it has to run before the first start. start
 * passes the shot type, weapon id, strength and both points on to StartSpiderWeapon.
 */
#include "battle/skills/CSilkingMg.h"

#include "battle/skills/CSilking.h"
#include "battle/skills/SpiderWeapons.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "widgets/KXCommon.h"

namespace {

constexpr unsigned kWeaponId = 16;
// The shot's frames 1 to 4 while it flies and 5 to 9 when it lands, cached
// under names of their own.
constexpr const char* kSilkFrames = "Spider_Skill_4_1_";
// This name and the landing one must match those in CSilking.cpp, or the shot will not find its
// animations.
constexpr const char* kFlightAnimation = "Spider_Skill_4_1_1";
constexpr unsigned kFlightFrames = 4;
// Four frames at this pace make a flight animation of 0.5 s.
constexpr float kFlightFrameTime = 0.125f;
constexpr const char* kLandingAnimation = "Spider_Skill_4_1_2";
constexpr unsigned kLandingFirstFrame = 5;
constexpr unsigned kLandingFrames = 5;
// Five frames at this pace take about 0.83 s.
constexpr float kLandingFrameTime = 1.0f / 6.0f;

}  // namespace

CSilkingMg* CSilkingMg::create() {
    return engine::create(new CSilkingMg());
}

bool CSilkingMg::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    cache->addAnimation(createWithSpriteFrameName(kSilkFrames, kFlightFrames, kFlightFrameTime), kFlightAnimation);
    cache->addAnimation(
        createWithSpriteFrameNameFromStartIndex(kSilkFrames, kLandingFirstFrame, kLandingFrames, kLandingFrameTime),
        kLandingAnimation);
    return true;
}

void CSilkingMg::start(const engine::Point& from, const engine::Point& to, unsigned strength) {
    StartSpiderWeapon<CSilking>(this, kWeaponId, strength, from, to);
}
