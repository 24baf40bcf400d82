#pragma once

#include "engine/Geometry.h"
#include "engine/Node.h"
#include "frame/KXAudio.h"

#include <vector>

namespace engine {
class FiniteTimeAction;
class Sequence;
}  // namespace engine

// What the four spider weapons (the bite, the gas cloud, the poison spit and the
// silk shot) share: their managers' start, the strength scaling of the damage
// and the aiming arithmetic of the bite and the two projectiles.

// The angle in degrees of a sprite at b turned toward a: the arctangent of the
// x difference over the y difference (atan2(a.x - b.x, a.y - b.y)).
float SpiderWeaponAngle(const engine::Point& a, const engine::Point& b);
// The point step pixels from `from` toward `to` (past `to` when it is nearer);
// `to` itself when the two points are equal.
engine::Point SpiderWeaponStep(float step, const engine::Point& from, const engine::Point& to);
// The damage at the strength in per cent, truncated: damage x strength / 100.
unsigned SpiderWeaponDamage(unsigned damage, unsigned strength);
// The named cached animation played once, then the actions; the actions alone
// when the cache has no such animation.
engine::Sequence* SpiderWeaponAnimationThen(const char* animation, const std::vector<engine::FiniteTimeAction*>& then);

// A manager's start: makes the effect (nothing more, and no sound, when that
// fails), adds it to the manager at z 0, scales its damage by the strength,
// starts it with the arguments and plays the weapon's sound.
template <class Effect, class... Args>
void StartSpiderWeapon(engine::Node* manager, unsigned weapon, unsigned strength, const Args&... args) {
    Effect* effect = Effect::create();
    if (effect == nullptr) {
        return;
    }
    manager->addChild(effect, 0);
    effect->setDamageRate(strength);
    effect->start(args...);
    PlayAudioEffect(weapon, false);
}
