#pragma once

#include "battle/flies/CFlyBase.h"

// The ninja (type 6). A flying ninja that is not held, not paused and not
// already dashing dodges one hit in two: the hit is refused (the call answers
// false) and the fly dashes 149.85 px in 0.15 s (999 px/s, as whole speed
// percentages allow) toward a random point of the field, in a puff of smoke. The
// end of the dash, like any end of a leg, sets the speed rate back to 100.
class CFlyNinja : public CFlyBase {
public:
    // A new ninja of the record, placed and hidden, autoreleased; null when the
    // record's first frame is missing.
    static CFlyNinja* create(st_Fly_DB* record);

    // A dash that has come within the fly's speed of its end ends; then the
    // plain step.
    void update(float dt) override;
    // Tries the dodge, and takes the hit as the plain fly when there is none.
    bool damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) override;

    // A dodge's dash runs.
    bool m_bDash = false;

protected:
    CFlyNinja() = default;

    // Ends the leg and any dash.
    void _clearTimeRunning() override;

    // A random point in [-100, 860) x [-100, 540), x drawn first.
    virtual engine::Point _randDesignPos();
    // Draws whether a hit is dodged.
    virtual bool _drawDodge();

private:
    // The smoke and the dash.
    void _dodge();
    void _castNinjutsu();
};
