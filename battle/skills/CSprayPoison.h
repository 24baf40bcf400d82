#pragma once

#include "battle/skills/CSpiderShot.h"

#include <cstdint>

// One poison spit of a spider, a child of the spit manager. It flies as every
// spider shot does; on landing it plays its splash, fades out over 1.0 s and
// removes itself. Its hit poisons each fly around its place that no spit has
// poisoned yet with running effect 15, ticking the damage once a second for the
// effect life, and slows that fly to 100 - the slow percent of its speed until
// the poison ends. A fly that carries a spit's poison already is left alone.
class CSprayPoison : public CSpiderShot {
public:
    // A new spit from the player's spit record, autoreleased; null on failure.
    static CSprayPoison* create();

    // Copies the spit record.
    bool init() override;

    // The percentage of its speed a poisoned fly loses.
    std::uint32_t m_iSlowPercent = 0;
    // Seconds the poison stays.
    float m_fEffectLife = 0.0f;

protected:
    CSprayPoison() = default;

    engine::Sprite* _makeSprite() override;
    float _aimRotation(const engine::Point& from, const engine::Point& to) override;
    const char* _landingAnimation() const override;
    void _hitFly(CFlyBase& fly) override;
};
