#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The manager of skill 3, the absolute zero: a touch on the field lays a frost
// field that slows and freezes the flies in it. The frost fields come with the
// skill; until then a touch for it is taken and casts nothing.
class CFrostMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CFrostMg* create();

protected:
    CFrostMg();

    bool _castAt(unsigned slot, const engine::Point& point) override;
};
