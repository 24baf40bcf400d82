#pragma once

#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <cstdint>

class CFlyBase;

// One bite of a spider, a child of the bite manager. Started at a fly, it plays
// its animation once where the fly stands, turned away from the spider, and
// then hides and removes itself; the fly it bites carries running effect 13,
// which deals the bite's damage once a second for the bite's effect life. A
// second bite while that poison runs only renews its life.
class CFangs : public engine::Sprite {
public:
    // A new bite from the player's bite record, autoreleased; null when its
    // first frame is missing.
    static CFangs* create();

    // The angle in degrees of a sprite at b turned toward a.
    static float getPointAngle(const engine::Point& a, const engine::Point& b);

    // Shows the first frame and copies the bite record.
    bool init() override;
    // Damage x strength / 100, truncated.
    void setDamageRate(unsigned strength);
    // Bites the fly for a spider at from: the animation at the fly's place and
    // the poison on the fly.
    void start(const engine::Point& from, CFlyBase* fly);

    // The end of the animation: hidden and removed.
    void _OnFangsEnd();

    // Seconds the poison stays on the fly.
    float m_fEffectLife = 0.0f;
    // Damage of each poison tick.
    std::uint32_t m_iDamage = 0;

protected:
    CFangs() = default;
};
