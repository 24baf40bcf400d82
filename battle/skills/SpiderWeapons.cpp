/*
 * Stateless helpers that turn a sprite, advance it, scale its damage and chain its animation.
 */
#include "battle/skills/SpiderWeapons.h"

#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/Sequence.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr float kDegreesPerHalfTurn = 180.0f;
constexpr float kHalfTurn = 3.1415926f;
constexpr std::uint64_t kWholeStrength = 100;

}  // namespace

float SpiderWeaponAngle(const engine::Point& a, const engine::Point& b) {
    // The x difference comes first, so an `a` straight above `b` gives 0 and one straight to the
    // right gives 90.
    return std::atan2(a.x - b.x, a.y - b.y) * kDegreesPerHalfTurn / kHalfTurn;
}

engine::Point SpiderWeaponStep(float step, const engine::Point& from, const engine::Point& to) {
    const float distance = from.distance(to);
    // The negated test also catches a NaN distance, which `<= 0` would let through.
    if (!(distance > 0.0f)) {
        return to;
    }
    return from + (to - from) * step / distance;
}

unsigned SpiderWeaponDamage(unsigned damage, unsigned strength) {
    // The 64-bit product cannot overflow; 25 at strength 50 gives 1250 / 100 = 12.
    return static_cast<unsigned>(std::uint64_t{damage} * strength / kWholeStrength);
}

engine::Sequence* SpiderWeaponAnimationThen(const char* animation, const std::vector<engine::FiniteTimeAction*>& then) {
    std::vector<engine::FiniteTimeAction*> steps;
    if (engine::Animate* play =
            engine::Animate::create(engine::AnimationCache::getInstance()->animationByName(animation))) {
        steps.push_back(play);
    }
    steps.insert(steps.end(), then.begin(), then.end());
    return engine::Sequence::create(steps);
}
