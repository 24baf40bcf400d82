#pragma once

#include "battle/skills/CSkillEffect.h"
#include "battle/skills/CSkillFirstPass.h"
#include "engine/Geometry.h"
#include "engine/Weak.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
}

// One poison swamp. Every frame of its life each fly within its reach, of any
// type and in any state, is poisoned with running effect 6 for the life the
// swamp has left, ticking its damage once a second; a fly poisoned already only
// has that life renewed. A fly that touched the swamp thus keeps losing hit
// points until about the swamp's own end, wherever it goes. At the end the swamp
// hides with its particle and sets m_bIsOver. The first pass counts every fly
// in reach, poisoned already or not, for the statistics.
class CPoison : public CSkillEffect, public CSkillFirstPass {
public:
    // A new swamp from the player's swamp record, autoreleased; null when the
    // player has no swamp.
    static CPoison* create();

    // Copies the swamp record.
    bool init() override;
    // Lays the swamp at the point in its manager's space and starts it.
    void start(const engine::Point& point);
    // One frame of the swamp's life.
    void update(float dt) override;

    // One hit pass over the live flies.
    void _castEffect();
    // The end: still, hidden with its gas, and flagged.
    void _removeSkill();

    // The swamp's gas, a child of the swamp; null until start.
    engine::Weak<engine::ParticleSystem> m_pParticle;
    std::uint32_t m_iArtSize = 0;
    std::uint32_t m_iRadius = 0;
    // Seconds left.
    float m_fLife = 0.0f;
    std::uint32_t m_iDamage = 0;
    // The swamp's centre, the touch point.
    engine::Point m_ptCenter;

protected:
    CPoison() = default;
};
