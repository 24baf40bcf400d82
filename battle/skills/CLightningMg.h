#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The manager of skill 4, the ball lightning: a touch on the field sends a
// lightning ball that strikes the flies it meets, and the touch goes on to the
// field. The lightning balls come with the skill; until then a touch for it
// casts nothing and goes on.
class CLightningMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CLightningMg* create();

protected:
    CLightningMg();

    bool _castAt(unsigned slot, const engine::Point& point) override;
};
