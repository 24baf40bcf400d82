#pragma once

#include "battle/flies/CFlyBase.h"

// A fly of the team screen, one for each team member: it wanders from target to
// target in legs, kept inside the box x 200 to 760, y 210 to 600 (its start point
// and its targets are drawn in x 200 to 760, y 210 to 640, so a target above the
// box sends it to the box's top edge, where it draws the next). A move that
// would leave the box puts the fly on the box's edge instead and draws a new
// target; so does coming within m_iSpeed pixels of the target. It looks for no
// cake and never dies: a hit takes its own hit points down to 0 at most, plays
// the hit reaction with no death, reward or count, and takes the damage off the
// member's hit points through the team screen's setHp while the profile holds
// any (never below 0). Member k flies type k, but the twelfth member's fly is
// drawn and hit as type 13. It is hidden until start().
class CFlyTeam : public CFlyBase {
public:
    // A new team fly of the record, at a random start point and hidden,
    // autoreleased; null when the first frame of its type is missing.
    static CFlyTeam* create(st_Fly_DB* record);

    // Fills the fly from its record and draws its start point.
    bool init(st_Fly_DB* record) override;
    // The per-frame step: the leg and effect clocks, then, while the fly flies
    // free (no time stop, hold, knock-back or hit reaction), a new leg when the
    // last one ran out and one movement step.
    void update(float dt) override;
    // Takes a hit; false, with nothing changed, for a paused fly. A hit smaller
    // than the hit points left is softened by the defence and taken off them,
    // any other leaves 0; killed is never set.
    bool damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) override;

protected:
    CFlyTeam() = default;

    // One movement step inside the box; false when it reached the edge or
    // came near the target and a new target was drawn.
    bool _moveDispose(float dt) override;
    // The end of the hit reaction: the look of the fly's state comes back.
    void _OnByHitCall2() override;

private:
    // The team member of the fly: its type, 13 counted as 12.
    unsigned _member() const;
    // Takes the damage off the member's stored hit points, if it has any.
    void _hurtMember(unsigned damage) const;
    // A new target in the drawing box, then a new leg toward it.
    void _randDesignPos();
    // Moves the fly onto the nearest point of the box.
    void _setBorderReply();
    // A random point of the drawing box, x drawn first.
    static engine::Point _randStartPos();
};
