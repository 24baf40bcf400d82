#pragma once

#include "battle/flies/CFlyRoamer.h"

#include <cstdint>

namespace engine {
class Sprite;
}

// The boss (type 9). It arrives with a sound and a bobbing indicator above it,
// wanders inside [200, 760) x [200, 440) and never seeks cakes. Its flying
// look follows its hit points: marks at 70 and 20 percent of the maximum pick
// the variants. Every 10 s (the countdown runs in every state, during time stop
// too) its skill fires at the next flying frame: a sound and a defence-up on
// every other live fly. When it is found dead it records a boss killed before
// any skill (statistics, and the profile in the endless mode) or, after a skill,
// takes the defence-up from every other live fly that is not a boss. Lightning
// covers it but does not stick it. With no cake alive it loses the battle from
// its own step.
class CFlyBoss : public CFlyRoamer {
public:
    // A new boss of the record, placed and hidden, autoreleased; null when the
    // record's first frame is missing.
    static CFlyBoss* create(st_Fly_DB* record);

    // The plain fly's setup, the marks and the hidden indicator.
    bool init(st_Fly_DB* record) override;
    // Shows the boss and its bobbing indicator, starts its step, plays its
    // arrival.
    void start() override;
    // The overlay of a live boss without sticking it.
    void setLightning() override;
    // Time stop stops the indicator's bob with the fly's actions; time running
    // again starts it anew.
    void OnGameMsgTimeStopEnabled(unsigned value) override;
    void OnGameMsgTimeStopDisabled(unsigned value) override;

    // Hit points at 70 and at 20 percent of the maximum.
    std::uint32_t m_iHpMark70 = 0;
    std::uint32_t m_iHpMark20 = 0;
    // The skill has fired at least once.
    bool m_bSkillUsed = false;
    // The indicator above the boss, a child of it, or null.
    engine::Sprite* m_pIndicator = nullptr;

protected:
    CFlyBoss();

    // The flying variant by hit points: 1 or 2 above the 70 % mark, 3 or 2
    // between the marks, 4 below the 20 % mark, 1 at a mark or at 0.
    void _setFlyingAnim() override;
    // The plain countdowns and the skill's.
    void _DecayTime(float dt) override;
    // Only flying and the death act.
    void _updateState(float dt) override;
    // The plain free step, the skill first when it is due.
    void _updateRoaming(float dt) override;
    // The plain step while at least the fly's speed from the target; an edge of
    // the field or the target's reach gives a new target and a new leg.
    bool _moveDispose(float dt) override;

    // A new target in [200, 760) x [200, 440), x drawn first.
    void _randDesignPos() override;
    // The sound and the defence-up on every other live fly.
    virtual void _skillTriggerBoss();

private:
    // The first dead frame's record or defence-up removal, and the indicator hidden.
    void _updateDead();
    // The statistics' flag (and in the endless mode the profile's) of a boss
    // killed before its first skill.
    void _recordKilledBeforeSkill();
    // Takes the defence-up from every live fly of the list that is not a boss.
    void _removeDefenseUps();
    // Starts the indicator's endless bob, once.
    void _bobIndicator();

    // The first dead frame has been dealt with.
    bool m_bDeathDealt = false;
};
