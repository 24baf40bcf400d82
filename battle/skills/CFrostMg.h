#pragma once

#include "battle/skills/CTouchSkillMg.h"

class CGameCore;
class CGuide;

// The manager of skill 3, the absolute zero. A field touch that passes the gate
// lays a frost field at the point (CFrost) and is taken. The purge of finished
// fields is switched on by every cast and switches itself off when it removes a
// field, so a field that finishes later stays, hidden, until the next cast. A
// cast while the frost tutorial asks for it points the tutorial at the skill
// bar's first icon, whose tap ends the tutorial and goes on to the bar.
class CFrostMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CFrostMg* create();

    // Caches the field's animation and turns touches on.
    bool init() override;
    // The purge of the finished fields, while switched on.
    void update(float dt) override;

    // The frost tutorial's last tap: the battle's guide ends and the tap goes on.
    bool OnFrostGuideEnd(CGuide* guide);

protected:
    CFrostMg();

    // Lays the field and takes the touch; nothing is cast when the field cannot
    // be made.
    bool _castAt(unsigned slot, const engine::Point& point) override;

private:
    // The tutorial's step after the frost was cast on the fly.
    void _guideStep();
};
