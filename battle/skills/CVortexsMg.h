#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The manager of skill 7, the black-hole vortex: a touch on the field opens a
// vortex that draws the flies in. The vortices come with the skill; until then a
// touch for it is taken and casts nothing.
class CVortexsMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CVortexsMg* create();

protected:
    CVortexsMg();

    bool _castAt(unsigned slot, const engine::Point& point) override;
};
