#pragma once

#include "battle/skills/CTouchSkillMg.h"

// The pumpkin grenade's manager (skill 2). A field touch that passes the gate
// throws a grenade at the point, using one of the skill bar's charges; no sound
// comes with the throw, the grenade sounds at its blast. Every frame the manager
// purges the grenades that are over.
class CBombMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CBombMg* create();

    // Caches the blast animation, turns touches on and starts the purge.
    bool init() override;
    // The purge of the grenades that are over.
    void update(float dt) override;

protected:
    CBombMg();

    // Throws a grenade at the point; nothing is used when the player has no
    // grenade or it cannot be made.
    bool _castAt(unsigned slot, const engine::Point& point) override;
};
