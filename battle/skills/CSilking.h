#pragma once

#include "battle/skills/CSpiderShot.h"
#include "data/E_DAMAGE_TYPE.h"
#include "data/E_DEAD_TYPE.h"

#include <cstdint>

// One silk shot of a spider, a child of the silk manager. It flies as every
// spider shot does and plays its landing frames on arrival. Its hit passes over
// dying flies and the boss; each other fly around its place that no silk holds
// yet is held by running effect 16 for the shot's life: stuck, hurt once by the
// shot's damage with its damage and death types, and wrapped in the silk twine
// for that life. The shot removes itself with the hit.
class CSilking : public CSpiderShot {
public:
    // A new shot from the player's silk record, autoreleased; null on failure.
    static CSilking* create();

    // Copies the silk record.
    bool init() override;

    // Seconds a hit fly stays stuck and wrapped.
    float m_fLife = 0.0f;
    E_DAMAGE_TYPE m_iDamageType = E_DAMAGE_NORMAL;
    E_DEAD_TYPE m_iDeadType = E_DEAD_VANISH;
    // Scale of the projectile.
    float m_fScale = 1.0f;

protected:
    CSilking() = default;

    engine::Sprite* _makeSprite() override;
    float _aimRotation(const engine::Point& from, const engine::Point& to) override;
    const char* _landingAnimation() const override;
    void _hitFly(CFlyBase& fly) override;
    // Removes the shot at once.
    void _afterHit() override;
};
