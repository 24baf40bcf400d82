#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The manager of skill 7, the black-hole vortex. A field touch that passes the
// gate opens a vortex at the point and switches the purge on. The purge removes
// the vortices that are over and switches itself off with that, so a vortex that
// ends after another one's removal stays, hidden and idle, until the next cast.
class CVortexsMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CVortexsMg* create();

    // The purge of the vortices that are over.
    void update(float dt) override;

protected:
    CVortexsMg();

    // Opens a vortex at the point; nothing is cast when it cannot be made.
    bool _castAt(unsigned slot, const engine::Point& point) override;
};
