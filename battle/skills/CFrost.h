#pragma once

#include "battle/skills/CSkillEffect.h"
#include "engine/Geometry.h"

#include <cstdint>

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

// One frost field of the absolute zero. Started at a point, its picture plays
// the 1.0-s freezing animation, then fades out while the frost particle shows for
// the rest of the field's life. From the start until 1.0 s before its life ends,
// every frame each fly within the effective reach (its own hit radius added) is
// slowed to the percentage it keeps, through running effect 3: a fly that enters
// is slowed, and each frame in the field sets its slow's life back to the
// lingering time, so the slow ends that long after the fly left or the field
// stopped acting. When its life has run out the field hides and is over, for its
// manager to purge. The effective reach is the whole part of the record's reach
// times the picture's scale, artSize / (reach x 5), 60 with the base values.
class CFrost : public CSkillEffect {
public:
    // A new field from the player's frost record, autoreleased; null when the
    // player has no frost or its picture is missing.
    static CFrost* create();

    // Copies the frost record and makes the picture.
    bool init() override;
    // The field's clock: it acts while more than 1.0 s of life is left.
    void update(float dt) override;

    // Places the field at the point and starts it: the effective reach, the
    // picture's animation and fade, the statistics' marks and the clock.
    void start(const engine::Point& point);
    // After the animation: the particle for the life left, and the end after it.
    void _explosionAfter();
    // One pass of the slow over the live flies.
    void _castEffect();
    // The end of the field's life: hidden and over.
    void _removeSelf(float dt);

    std::uint32_t m_iArtSize = 0;
    // The record's reach, the effective reach once started.
    std::uint32_t m_iRadius = 0;
    // Seconds of life left.
    float m_fLife = 0.0f;
    std::uint32_t m_iSlowPercent = 0;
    // Seconds a slow lingers on a fly.
    float m_fEffectLife = 0.0f;
    // The picture, a child of the field.
    engine::Sprite* m_pSprite = nullptr;
    // The particle, a child of the field once the animation has run; else null.
    engine::ParticleSystem* m_pParticle = nullptr;

protected:
    CFrost() = default;

private:
    // The picture's scale for the record's sizes; 0 without a reach.
    float _pictureScale() const;
};
