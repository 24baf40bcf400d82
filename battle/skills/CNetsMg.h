#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The manager of skill 5, the spider web: a touch on the field spreads a web
// that holds the flies flying into it. The webs come with the skill; until then
// a touch for it is taken and casts nothing.
class CNetsMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CNetsMg* create();

protected:
    CNetsMg();

    bool _castAt(unsigned slot, const engine::Point& point) override;
};
