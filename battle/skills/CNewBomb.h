#pragma once

#include "battle/skills/CBomb.h"

// One bomb of the team screen's bomb tool: the pumpkin grenade with fixed
// numbers instead of the player's record (picture size 20, reach 35, a hit of 1
// of fire that would leave ashes, a fuse of 2.0 s) and one of the six pumpkin
// looks at random. It pulses, wobbles and blows up as the grenade does; its
// blast hits the team screen's flies instead of the battle's, in the order of
// the screen's fly array, and knocks back each one it lands on. With no team
// screen it hits nothing. It counts no kills, and no battle runs beside the team
// screen for it to mark the grenade used in.
class CNewBomb : public CBomb {
public:
    // A new bomb, autoreleased; null when its pumpkin's picture is missing.
    static CNewBomb* create();

    // Sets the fixed numbers and makes the pumpkin sprite.
    bool init() override;
    // The blast's hit and knock-back on the team flies.
    void _castEffect() override;

protected:
    CNewBomb() = default;
};
