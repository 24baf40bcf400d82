#pragma once

#include "battle/flies/CFlyRoamer.h"

// The flour fly (type 8). It never seeks cakes: it roams from one random point
// of [100, 860) x [100, 540) to the next, and the hit that kills it leaves a
// flour cloud where it was (a kill without a hit, as by the laser or the
// magnet, leaves none). It keeps no spawn point, so a revive puts it at (0, 0).
// With no cake alive it loses the battle from its own step.
class CFlyFlour : public CFlyRoamer {
public:
    // A new flour fly of the record, placed and hidden, autoreleased; null when
    // the record's first frame is missing.
    static CFlyFlour* create(st_Fly_DB* record);

    // The plain fly's setup without the spawn point and the last valid position.
    bool init(st_Fly_DB* record) override;
    // The plain fly's hit; the lethal one makes the flour cloud.
    bool damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) override;

protected:
    CFlyFlour() = default;

    // The plain step; an edge of the field, or coming within the fly's speed of
    // its target, gives it a new target and a new leg.
    bool _moveDispose(float dt) override;

    // A new target in [100, 860) x [100, 540), x drawn first.
    void _randDesignPos() override;
};
