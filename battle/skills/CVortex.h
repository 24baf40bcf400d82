#pragma once

#include "battle/skills/CSkillEffect.h"
#include "battle/skills/CSkillFirstPass.h"
#include "engine/Geometry.h"

#include <cstdint>

namespace engine {
class Sprite;
}

// One black-hole vortex. Started at a point, it spins there for its life, and in
// every frame of that life each fly within its reach (the fly's own hit radius
// added), the boss excepted, that no vortex holds yet is caught: held for the
// life the vortex has left, it is pulled to the centre in 1.0 s and spins there,
// and is let go when that hold ends, with the vortex. A caught fly is never
// caught again, so a second vortex over it changes nothing. The last 0.3 s fade
// the vortex to half opacity; at the end it hides and sets m_bIsOver. The first
// pass counts the flies it catches for the statistics, and in the endless mode
// for the profile at once.
class CVortex : public CSkillEffect, public CSkillFirstPass {
public:
    // A new vortex from the player's vortex record, autoreleased; null when its
    // picture is missing.
    static CVortex* create();

    // Makes the picture and copies the vortex record.
    bool init() override;
    // Places the vortex at the point in its manager's space, starts its spin and
    // its life, and marks the skill used in the statistics.
    void start(const engine::Point& point);
    // One frame of the vortex's life: a hit pass, then the life runs down.
    void update(float dt) override;

    // One hit pass over the live flies.
    void _castEffect();
    // The end: still, hidden and flagged.
    void _removeSkill();

    // The vortex's picture, a child; its position is the vortex's centre.
    engine::Sprite* m_pSprite = nullptr;
    std::uint32_t m_iArtSize = 0;
    std::uint32_t m_iRadius = 0;
    // Seconds left.
    float m_fLife = 0.0f;
    // The closing fade has begun.
    bool m_bFaded = false;

protected:
    CVortex() = default;
};
