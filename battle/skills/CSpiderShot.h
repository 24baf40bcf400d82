#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>

class CFlyBase;

namespace engine {
class Sprite;
}  // namespace engine

// The flight of a spider's projectile, shared by the poison spit and the silk
// shot. Started from the spider's point toward the aimed point, the projectile
// (a sprite, the shot's child) appears 100 pixels from the spider along that
// line, past the aimed point when it is nearer, and flies 560 pixels a second
// straight at it; a step that would reach or pass the aimed point ends on it.
// It arrives when its next step is within its radius of the aimed point: it
// stays where it is in that frame and starts its landing (an animation, a
// fade-out of 1.0 s, then the shot's removal). In the next frame it hits, once,
// the flies whose collision test with its own place and radius holds, whether
// or not the aimed fly is still there. It does not follow the game-flow
// messages. A shot whose sprite cannot be made removes itself.
class CSpiderShot : public engine::Layer {
public:
    // The angle in degrees of a sprite at b turned toward a.
    static float getPointAngle(const engine::Point& a, const engine::Point& b);
    // The point step pixels from `from` toward `to`; `to` for equal points.
    static engine::Point GetPointWithCondition1(float step, const engine::Point& from, const engine::Point& to);

    // Damage x strength / 100, truncated.
    void setDamageRate(unsigned strength);
    // Makes the projectile and sends it from the spider's point toward the
    // aimed point, in its manager's space.
    void start(const engine::Point& from, const engine::Point& to);
    // One frame: a flight step, or the hit after the arrival.
    void update(float dt) override;

    // Removes the shot, its projectile with it, by an action.
    void _removeSelf();

    // The projectile, a child of the shot; null until start.
    engine::Sprite* m_pSprite = nullptr;
    // The aimed point.
    engine::Point m_ptTarget;
    // 0 flying, 1 arrived (the hit comes in the next frame).
    std::uint32_t m_iState = 0;
    // The arrival distance and the hit radius.
    std::uint32_t m_iRadius = 0;
    // Damage of the hit, or of each poison tick.
    std::uint32_t m_iDamage = 0;

protected:
    CSpiderShot() = default;

    // The projectile with its first look; null when it cannot be made.
    virtual engine::Sprite* _makeSprite() = 0;
    // The projectile's rotation for a shot from `from` toward `to`.
    virtual float _aimRotation(const engine::Point& from, const engine::Point& to) = 0;
    // The cached animation the projectile plays once when it lands.
    virtual const char* _landingAnimation() const = 0;
    // The hit on one fly of the live-fly list.
    virtual void _hitFly(CFlyBase& fly) = 0;
    // After the hit pass.
    virtual void _afterHit() {}

private:
    void _fly(float dt);
    void _hit();
};
