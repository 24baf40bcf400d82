#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The manager of skill 6, the poison swamp: a touch on the field that passes the
// gate lays a swamp there (CPoison). The purge is switched on by each cast and
// switches itself off in the frame it removes a finished swamp, so a swamp that
// ends later stays, hidden and idle, until the next cast.
class CPoisonMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CPoisonMg* create();

    // The purge of finished swamps, while switched on.
    void update(float dt) override;

protected:
    CPoisonMg();

    // Makes the swamp (nothing is cast when that fails), then casts it at the
    // point and switches the purge on.
    bool _castAt(unsigned slot, const engine::Point& point) override;
};
