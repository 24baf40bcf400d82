#pragma once

#include "battle/flies/CFlyRoamer.h"

// The gold fly (type 7). It never seeks cakes: it heads for a point off the
// left edge of the field, (-100, y), and escapes, unpaid and uncounted, once it
// comes within its speed of it (x may go below 0 on the way; the other edges
// turn it). Every hit it survives pays gold at once: the damage after the
// defence times its bite over its maximum hit points, in whole numbers. It
// refuses poison deaths and the poison swamp. With no cake alive it loses the
// battle from its own step.
class CFlyGold : public CFlyRoamer {
public:
    // A new gold fly of the record, placed and hidden, autoreleased; null when
    // the record's first frame is missing.
    static CFlyGold* create(st_Fly_DB* record);

    // The plain fly's setup and the point off the left edge as its target; the
    // first step starts the first leg.
    bool init(st_Fly_DB* record) override;
    // Refused for a dead or paused fly and for a poison death; a hit survived
    // pays its gold.
    bool damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) override;
    // The poison swamp (6) is refused.
    bool addSkillEffect(unsigned id, float life, float interval, float value, bool refresh) override;

protected:
    CFlyGold() = default;

    // The plain step; the right, top and bottom edges turn the fly into a new
    // leg, and the target's reach ends it.
    bool _moveDispose(float dt) override;

    // The target: (-100, y) with y drawn in [100, 540).
    void _randDesignPos() override;

private:
    // The escape: finished, hidden, its step stopped; no reward, not counted.
    void _removeSelf();
};
