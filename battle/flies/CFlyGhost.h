#pragma once

#include "battle/flies/CFlyBase.h"

// The ghost (type 5). It shows for 3 s and fades for 3 s, over and over (the
// action tagged 2, from its creation on). While faded it takes only poison
// hits and only the poison effects (swamp 6, fangs 13, fart 14, spray poison
// 15), and slows, holds and knock-backs do nothing; fading ends a running
// swamp at the next step. Only these operations look at the fade: the other
// ways of killing, carrying, electrifying or sticking a fly act on a faded
// ghost as on any fly. A time stop stops the cycle with the fly's other
// actions, and the cycle starts again, shown first, when time runs again. Its
// death is always the rising ghost.
class CFlyGhost : public CFlyBase {
public:
    // A new ghost of the record, placed and hidden, autoreleased; null when the
    // record's first frame is missing.
    static CFlyGhost* create(st_Fly_DB* record);

    // The plain fly's setup, then the cycle.
    bool init(st_Fly_DB* record) override;
    // While faded only poison (damage type 5) is taken.
    bool damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) override;
    // While faded only the poison effects 6, 13, 14 and 15 are taken.
    bool addSkillEffect(unsigned id, float life, float interval, float value, bool refresh) override;
    // Knock-back, hold and slow: nothing while faded.
    void setFlick(const engine::Point& from, float distance, float seconds) override;
    void setControled(const engine::Point& centre, float seconds, bool on) override;
    void setFrost(unsigned percent) override;
    // Time runs again: a live ghost starts its cycle again, shown first.
    void OnGameMsgTimeStopDisabled(unsigned value) override;

    // Faded out.
    bool m_bHide = false;

protected:
    CFlyGhost() = default;

    // The rising ghost, whatever the dead type: the stuck loop while it rises
    // 180 px and fades out over 5 s, then the retirement.
    void _flyDeadWay() override;

private:
    // Starts the cycle unless it runs.
    void _setFlyStealthAct();
    void _OnFlyShow();
    void _OnFlyHide();
    // Ends a running swamp at the next step.
    void _RemoveSkillEffect();
};
