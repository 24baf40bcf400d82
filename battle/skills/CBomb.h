#pragma once

#include "data/E_DAMAGE_TYPE.h"
#include "data/E_DEAD_TYPE.h"
#include "engine/Geometry.h"
#include "battle/skills/CSkillEffect.h"

#include <cstdint>

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One pumpkin grenade. Thrown, it pulses and wobbles for its fuse, then blows up:
// the blast sounds, every fly within m_iRadius of the pumpkin (its own hit radius
// added) takes the grenade's hit, and each fly the hit lands on is knocked away
// from the centre; the blast shows its animation and fades out, then the grenade
// hides and is over, for its manager to purge. The kills of one blast count
// toward the battle's best single-grenade kill count.
class CBomb : public CSkillEffect {
public:
    // A new grenade from the player's grenade record, autoreleased; null when
    // its picture is missing.
    static CBomb* create();

    // Copies the grenade record and makes the pumpkin sprite.
    bool init() override;
    // The fuse burns down; at its end the blast.
    void update(float dt) override;

    // Places the pumpkin at the point, starts its pulse and wobble, marks the
    // grenade used in the statistics and lights the fuse.
    void start(const engine::Point& point);
    // The blast: sound, blast animation and fade, then the damage at once.
    void _end();
    // The blast's damage and knock-back.
    virtual void _castEffect();
    // The end of the blast's animation and fade.
    void OnRemoveSkill(engine::Node* node);

    std::uint32_t m_iArtSize = 0;
    std::uint32_t m_iRadius = 0;
    std::uint32_t m_iDamage = 0;
    E_DAMAGE_TYPE m_iDamageType = E_DAMAGE_FIRE;
    E_DEAD_TYPE m_iDeadType = E_DEAD_ASHES;
    // Seconds of fuse left.
    float m_fFuse = 0.0f;
    // The pumpkin, a child of the grenade.
    engine::Sprite* m_pSprite = nullptr;

protected:
    CBomb() = default;
};
