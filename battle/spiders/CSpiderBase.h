#pragma once

#include "battle/CGameFlowStop.h"
#include "battle/spiders/E_ANIM_SPIDER.h"
#include "data/E_SPIDER_TYPE.h"
#include "engine/Geometry.h"
#include "engine/Selectors.h"
#include "engine/Sprite.h"
#include "engine/Weak.h"

#include <cstdint>
#include <vector>

class CFlyBase;

// A pet spider, and itself the biting kind. It takes its speed, cast range and
// attack interval from the profile's record of its kind (the interval in tenths,
// divided as a float) and its scale from the kind's upgrade level; its reach is
// the cast range plus half its picture's width at scale 1. Once started it roams
// in legs to random points of the square guard area, walking each leg for
// distance / speed seconds and refusing a step that would leave the 960 x 640
// field. When its cooldown (full at the start, running in every state) is out
// after a step inside the field, it attacks the first live fly of the fly list
// whose centre lies within its reach, or else chases the first one within the
// guard area until the fly's collision test with the reach holds, the fly dies
// or it leaves the battle. An attack plays the attack animation once and fires
// the kind's weapon at its end: at strength 100, by the kind's rule after a
// roaming or chase attack, only at a live target after an attack on a drawn
// path. A drawn path is walked point by point, each for distance / speed
// seconds, with attacks on the way; its last point becomes the guard centre.
// Each frame first repairs a position that is not finite (back to the last
// finite one, else to the field's centre) and then does nothing else. While in
// the scene it follows the game-flow messages: 1 pauses and 2 resumes, 3 freezes
// and 4 thaws; 1 and 3 drop the target, and the spider runs only while neither
// stop holds. The target does not own its fly and reads as none once the fly is
// gone.
class CSpiderBase : public CGameFlowStop<engine::Sprite> {
public:
    // The states of m_iState.
    static constexpr std::uint32_t kRoaming = 1;
    static constexpr std::uint32_t kChasing = 2;
    static constexpr std::uint32_t kAttacking = 3;
    static constexpr std::uint32_t kOnPath = 4;
    // Followers only: running back to the big spider.
    static constexpr std::uint32_t kReturning = 5;

    // A new biting spider, autoreleased; null when the profile has no record of
    // the kind or its first frame is missing.
    static CSpiderBase* create();

    // The biting kind's initialisation.
    bool init() override;

    // Shows the spider and starts its update, its run animation and a first leg.
    void start();
    // The fly leaves the battle: a spider aiming at it drops it and roams again;
    // a running attack animation goes on.
    void unlockFly(CFlyBase* fly);
    // Walks the path (not empty) from its first point; the guard area moves to its
    // last point. The point being walked to is kept for one more step.
    void setPathing(const std::vector<engine::Point>& path);

    // The frame's step: the position guard, the cooldown, then the state's step.
    void update(float dt) override;

    // Game-flow messages 1 and 3: pause and freeze; both drop the target.
    void OnGameMsgPause(unsigned value) override;
    void OnGameMsgTimeStopEnabled(unsigned value) override;

    // The rotation in degrees that turns the spider toward the point.
    float getPointAngle(const engine::Point& point) const;
    // The point the step's length from `from` toward `to`; not finite when the two
    // points are equal.
    static engine::Point GetPointWithCondition1(float step, const engine::Point& from, const engine::Point& to);
    // Whether both coordinates are finite numbers.
    static bool InvalidDecided(const engine::Point& point);
    // The position guard: false, with the position repaired, when it was not finite.
    bool correctPosGeneratedOfError();
    // The cast range plus the half width.
    float getReach() const { return m_fAttackScope + m_fHalfWidth; }

    // --- read and written directly by the spider layer, the followers and tests
    E_SPIDER_TYPE m_iType = E_SPIDER_BITE;
    std::uint32_t m_iState = kRoaming;
    E_ANIM_SPIDER m_iAnimType = E_ANIM_SPIDER_RUN;
    // Design pixels per second.
    std::uint32_t m_iSpeed = 0;
    // Where the current roaming leg leads.
    engine::Point m_ptRoamTarget;
    // The last position that was a pair of finite numbers.
    engine::Point m_ptLastValidPos;
    // The reach beyond the half width.
    float m_fAttackScope = 0.0f;
    // Seconds left on the roaming leg; 0: a new leg is due.
    float m_fRoamTime = 0.0f;
    // Seconds until an attack may start.
    float m_fCooldown = 0.0f;
    // The cooldown every attack sets.
    float m_fAttackInterval = 0.0f;
    // Half the width of the first frame at scale 1.
    float m_fHalfWidth = 0.0f;
    // The fly locked for the chase or the attack.
    engine::Weak<CFlyBase> m_pTarget;
    // The drawn points not yet walked to.
    std::vector<engine::Point> m_vPath;
    // The point being walked to; (-1, -1) none.
    engine::Point m_ptPathTarget = engine::Point(-1.0f, -1.0f);
    // Seconds left of the walk to m_ptPathTarget.
    float m_fPathTime = 0.0f;
    engine::Point m_ptGuardCentre;
    // Half side of the roaming square, and radius of the chase search.
    float m_fGuardScope = 0.0f;

protected:
    CSpiderBase() = default;

    // Fills the spider of the kind from its record; false without a record or a
    // first frame.
    bool initSpider(unsigned kind);

    // A new leg: the run animation, then a destination.
    virtual void _setRoaming();
    // Draws a destination in the guard square, then times the leg.
    virtual void _randDesignPos();
    // Times the leg to the destination and turns toward it.
    virtual void _randDestPos();
    // One roaming step; false when it would leave the field (the leg is then
    // drawn anew).
    virtual bool _moveToNextStep(float dt);
    // Moves a position outside the field just inside it.
    virtual void _posReduction();
    virtual void _setSpiderRunAnim();
    // Runs the named animation forever under tag 1, unless that kind runs already.
    virtual void _setSpiderAnim(const char* name, E_ANIM_SPIDER kind);
    // An attack from roaming or a chase; it ends in _OnAttAnimEnd.
    virtual void _lockScope();
    // Locks the first fly within the reach; whether one was found.
    virtual bool _lockScopeFly();
    // An attack on a path; it ends in _OnAttAnimPathEnd.
    virtual void _lockScopePath();
    // The end of a roaming or chase attack: roaming again, the weapon by the
    // kind's rule, the target dropped.
    virtual void _OnAttAnimEnd(engine::Node* node, void* data);
    // The end of a path attack: back on the path, the weapon at a live target.
    virtual void _OnAttAnimPathEnd(engine::Node* node, void* data);
    // Whether the weapon fires at the end of a roaming or chase attack: the bite
    // only at a live target.
    virtual bool _firesAtAttackEnd() const;

    // Takes the first point of the path into out; false when none is left.
    bool _getPathTarget(engine::Point* out);
    // The attack decision: a fly within the reach is attacked, else one in the
    // guard area is chased; whether either happened.
    bool _OnsetAttack();
    bool isPathPosInvalid() const;
    void clearPathPos();

    // The cooldown drops by dt and stops at 0.
    void _countDownCooldown(float dt);
    // Whether the cooldown is out.
    bool _isCooledDown() const { return m_fCooldown <= 0.0f; }
    // Whether a target is set and not dying.
    bool _hasLiveTarget() const;
    // The chase's step.
    void _chase(float dt);
    // The path's step.
    void _walkPath(float dt);
    // An attack animation ended: the next state, and a new leg is due.
    void _endAttack(std::uint32_t state);
    // Whether the point lies outside the 960 x 640 field.
    static bool _isOutsideField(const engine::Point& point);
    // Fires the kind's weapon from here at the strength in percent; the bite, the
    // spit and the silk need a target.
    void _fireWeapon(unsigned strength);

private:
    // Starts an attack that ends in the callback.
    void _attack(engine::SEL_CallFuncND end);
};
