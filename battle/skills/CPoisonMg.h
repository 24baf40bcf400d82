#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The manager of skill 6, the poison swamp: a touch on the field lays a swamp
// that poisons the flies over it. The swamps come with the skill; until then a
// touch for it is taken and casts nothing.
class CPoisonMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CPoisonMg* create();

protected:
    CPoisonMg();

    bool _castAt(unsigned slot, const engine::Point& point) override;
};
