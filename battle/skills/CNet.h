#pragma once

#include "battle/skills/CSkillFirstPass.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <cstdint>

// One spider web, a sprite of the web manager's batch. Started at a point, it
// swells in and loops its animation while, every frame of its life, the flies
// inside it that are neither eating nor the boss stay stuck: each pass renews
// a short running effect 5 on them, so a fly flies on shortly after the web is
// gone unless something else holds it. Its last 0.3 s fade it to half opacity;
// at the end it hides and sets m_bIsOver, and the manager removes it. The first
// pass counts the flies it sticks for the statistics.
class CNet : public engine::Sprite, public CSkillFirstPass {
public:
    // A new web from the player's web record, autoreleased; null when the frame
    // is missing or the player has no web.
    static CNet* create();

    // Shows the first frame and copies the web record.
    bool init() override;
    // Places the web at the point in its manager's space and starts it.
    void start(const engine::Point& point);
    // One frame of the web's life.
    void update(float dt) override;

    // One hit pass over the live flies.
    void _castEffect();
    // The end: still, hidden and flagged.
    void _removeSkill();

    std::uint32_t m_iArtSize = 0;
    std::uint32_t m_iRadius = 0;
    // Seconds left.
    float m_fLife = 0.0f;
    // The closing fade has begun.
    bool m_bFaded = false;
    bool m_bIsOver = false;

protected:
    CNet() = default;
};
