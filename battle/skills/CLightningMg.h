#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The manager of skill 4, the ball lightning. A field touch that passes the gate
// throws a ring of lightning balls (CLightning) from the point, the skill's level
// plus two of them, evenly spaced over the full circle with the last along +x;
// the touch is not taken and goes on to any later handler. Every frame the
// manager purges the balls that are over.
class CLightningMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CLightningMg* create();

    // Caches the ball's animation, starts the purge and turns touches on.
    bool init() override;
    // The purge of the balls that are over.
    void update(float dt) override;

    // Throws the ring of balls from the point.
    void _showCell(const engine::Point& point);

protected:
    CLightningMg();

    // Throws the ring; the touch goes on.
    bool _castAt(unsigned slot, const engine::Point& point) override;
};
