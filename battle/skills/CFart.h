#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"
#include "engine/Weak.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
}

// One gas cloud of a spider, a child of the cloud manager. Every frame of its
// life each fly within its reach is poisoned with running effect 14 for the
// cloud's effect life, ticking its damage once a second; a fly poisoned already
// only has that life renewed, so a fly keeps the poison for the effect life
// after it leaves the cloud or the cloud ends. At the end the cloud removes
// itself with its gas.
class CFart : public engine::Layer {
public:
    // A new cloud from the player's cloud record, autoreleased; null when the
    // record gives the gas no picture size.
    static CFart* create();

    // Copies the cloud record.
    bool init() override;
    // Damage x strength / 100, truncated.
    void setDamageRate(unsigned strength);
    // Leaves the cloud at the point in its manager's space and starts it.
    void start(const engine::Point& at);
    // One frame of the cloud's life.
    void update(float dt) override;

    // One poisoning pass over the live flies.
    void _castEffect();
    // The end: still and removed.
    void _removeSkill();

    // The cloud's gas, a child of the cloud; null until start.
    engine::Weak<engine::ParticleSystem> m_pParticle;
    // Size of the gas picture at scale 1.
    std::uint32_t m_iArtSize = 0;
    std::uint32_t m_iRadius = 0;
    // Seconds left.
    float m_fLife = 0.0f;
    // Damage of each poison tick.
    std::uint32_t m_iDamage = 0;
    // Seconds the poison stays on a fly after the last pass that found it.
    float m_fEffectLife = 0.0f;
    // The cloud's centre; (0, 0) until start.
    engine::Point m_ptCentre;

protected:
    CFart() = default;
};
