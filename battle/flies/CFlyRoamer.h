#pragma once

#include "battle/flies/CFlyBase.h"

// The base of the flies that never seek cakes (the gold fly, the flour fly and
// the boss). With no cake alive such a fly loses the battle from its own step.
// While flying free it starts a new leg whenever one ends and steps toward a
// target of its own choosing (_randDesignPos, then _moveDispose); a carried one
// takes its path.
class CFlyRoamer : public CFlyBase {
public:
    // With no cake alive the battle is lost; otherwise the plain step.
    void update(float dt) override;

protected:
    CFlyRoamer() = default;

    // Flying (1) roams and being carried (4) follows the path; the other states
    // do nothing.
    void _updateState(float dt) override;
    // A step while flying free: nothing while held, knocked back or in a hit
    // reaction; an ended leg first starts a new one.
    virtual void _updateRoaming(float dt);

    // A new target.
    virtual void _randDesignPos() = 0;
    // A new target, then a new leg.
    void _roamOn();
    // A random point of [x, x + width) x [y, y + height), x drawn first.
    static engine::Point _randPointIn(float x, float y, float width, float height);
};
