#pragma once

#include "data/E_DAMAGE_TYPE.h"
#include "data/E_DEAD_TYPE.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <cstdint>

// One cake's electric cover of the cake shield (item 9). Started over a cake at
// twice the cake's scale, it loops the shield's animation and for its life shocks
// every live fly within m_iHitRange of its centre (the fly's own radius added):
// a fly is shocked at most once each 0.1 s (the shield's effect blocks a repeat),
// takes the cover's hit and is knocked back from the centre. Bosses are shocked
// like any fly. Only the flies shocked in the cover's first frame count for the
// shield's effect record. When its life runs out the cover hides and is over, for
// its manager to remove.
class CCover : public engine::Sprite {
public:
    // A new cover from the player's shield record, autoreleased; null when its
    // picture is missing.
    static CCover* create();

    // Shows the cover's first frame and copies the shield record.
    bool init() override;

    // Places the cover over a cake of the scale at the point and starts it.
    void start(float scale, const engine::Point& point);
    // The per-frame step: the life runs down, then the shocks of the frame.
    void _update(float dt);
    // The cover has ended: hidden, its actions stopped, over.
    void _removeSkill();

    // Reach of a shock around the centre, added to the fly's own radius.
    std::uint32_t m_iHitRange = 0;
    // The knock-back's base distance.
    std::uint32_t m_iKnockRadius = 0;
    // Life in seconds, and seconds left.
    float m_fLifeTime = 0.0f;
    float m_fLifeLeft = 0.0f;
    std::uint32_t m_iDamage = 0;
    E_DAMAGE_TYPE m_iDamageType = E_DAMAGE_ELECTRIC;
    E_DEAD_TYPE m_iDeadType = E_DEAD_SKELETON;
    // The cover is in its first frame and counts its hits.
    bool m_bCountHits = true;
    // Flies shocked in the first frame.
    std::uint32_t m_iHitCount = 0;
    // The cover has ended; its manager removes it.
    bool m_bIsOver = false;

protected:
    CCover() = default;

private:
    using engine::Sprite::init;

    // Shocks the flies in reach; the first frame counts them.
    void _shockFlies();
    // The first frame's count goes into the shield's effect record.
    void _recordFirstHits() const;
};
