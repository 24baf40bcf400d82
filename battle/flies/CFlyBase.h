#pragma once

#include "battle/flies/E_FLY_ANIM_TYPE.h"
#include "battle/flies/st_Effect.h"
#include "data/E_DAMAGE_TYPE.h"
#include "data/E_DEAD_TYPE.h"
#include "data/E_FLY_TYPE.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

struct S_CHEESE_OUTINFO;
struct st_Fly_DB;

// The enemy fly. It enters at its spawn point, flies in short random legs toward
// its record's target and then toward the nearest cake, locks onto a cake within
// 50 pixels, eats it a bite every 0.5 s, and takes hits until it dies. A hit that
// is accepted runs a hit reaction of 0.25 s; the first reaction to end after the
// death pays the reward, plays the death look and then retires the fly (counted,
// hidden, m_bRemove set), after which the fly layer drops it. Types 1, 3 and 13
// are plain flies; the other types override a few of the virtual operations.
// The fly follows the game-flow messages 1 to 4 (pause, resume, time stop on and
// off) while it is in the scene. It reaches the cake layer and the decoys through
// the running battle layer and keeps no pointer to them.
class CFlyBase : public engine::Sprite {
public:
    // A new fly of the record, placed at its spawn point and hidden,
    // autoreleased; null when the record's first frame is missing.
    static CFlyBase* create(st_Fly_DB* record);

    // Fills the fly from its record and places it at its spawn point.
    virtual bool init(st_Fly_DB* record);
    // Shows the fly and starts its per-frame update.
    virtual void start();
    // State 1 and a new leg; nothing for a dead fly or a flying fly locked on a
    // cake, and no new leg for a locked fly.
    virtual void setFlying();
    // State 3, turned toward the cake; the first bite comes on the next frame.
    virtual void setEating();
    // Burns the fly to ashes at once: no hit reaction and no reward, but the kill
    // is counted.
    virtual void setAshes();
    // The speed percentage; 0 becomes 1.
    virtual void setSpeedRate(unsigned percent);
    // Contact test with the sought cake (or decoy): eats on contact, else seeks again.
    virtual void toCheeseMoveForward();
    // One bite of the sought cake (or decoy).
    virtual void beginEatToCheese();
    // Whether a hit of the radius at the point reaches the fly; false for a dead
    // or paused fly.
    bool checkColision(const engine::Point& point, unsigned radius) const;
    // Takes a hit; false, with nothing changed, for a dead or paused fly. The raw
    // damage decides the kill (then killed := true; it is left alone otherwise),
    // the defence only softens a hit that does not kill. Starts a hit reaction.
    virtual bool damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed);
    // Starts a running effect under the skill id; false when paused or when one
    // runs already (refresh then sets its life anew).
    virtual bool addSkillEffect(unsigned id, float life, float interval, float value, bool refresh);
    // Drops an effect without its end rule; whether one was dropped.
    virtual bool removeSkillEffect(unsigned id);
    // Whether an effect of the skill id runs.
    virtual bool findSkillEffect(unsigned id);
    // Knocks the fly away from the point: state 1, the leg ended, a move over the
    // seconds (eased out at the rate of the seconds) by the fly's offset from the
    // point scaled by (K - d) / K, with K the distance plus the fly's radius and d
    // the fly's distance from the point, then a rest of 0.5 s. Refused for a stuck,
    // paused, dead or held fly. Knock-backs overlap; the fly flies on after the last.
    virtual void setFlick(const engine::Point& from, float distance, float seconds);
    // Slows the fly to the percentage of its speed (the speed it keeps) under a
    // blue tint; nothing for a paused fly.
    virtual void setFrost(unsigned percent);
    // The white tint and the full speed again.
    virtual void removeFrost();
    // Sticks a live fly where it is: state 2, the leg ended, the stuck loop.
    virtual void setStick();
    // Holds the fly (on) and pulls it to the centre over 1.0 s while it spins
    // for the seconds, or lets it go (off); nothing for a paused fly. A hold
    // stops a knock-back under way and does not look at the fly's state.
    virtual void setControled(const engine::Point& centre, float seconds, bool on);
    // Lets a held fly go: no knock-back left, flying again.
    virtual void removeControled();
    // Electrifies a live fly once: the looping lightning overlay, then stuck.
    virtual void setLightning();
    // Removes the lightning overlay, if any.
    virtual void removeLightning();
    // The magnet carries the fly toward the point: the first time (the fly not
    // yet carried) an offset of -30 to 29 in x, then in y, is drawn and the fly
    // is electrified; every call queues the point plus the offset on the fly's
    // path, sets state 4 and plays the stuck loop. The state is not tested.
    virtual void setFlyPaster(const engine::Point& point);
    // The magnet lets go: the carried fly dies as setDirectDeath kills it.
    virtual void setFlyPasterEnd(E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead);
    // Kills the fly whatever its hit points and defence: no hit points left,
    // dead, the types stored and a hit reaction. Neither the state nor the pause
    // is tested.
    void setDirectDeath(E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead);
    // Takes the percentage (at most 100) of the fly's hit points, stores the
    // types and plays a hit reaction; the state stays, so 0 only shows a hit.
    void dispelPercentHp(E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, unsigned percent);
    // Attaches the node as a child under the key, first removing the node that
    // was there; false when one was replaced. A null node, or the node already
    // attached under the key, changes nothing and answers false.
    bool addSubjoinNode(unsigned key, engine::Node* node);
    // Removes the node under the key, if any.
    void removeSubjoinNode(unsigned key);
    // Whether the fly is finished and the fly layer may drop it.
    virtual bool isRemove() { return m_bRemove; }
    // Runs a remove-self action with the cleanup flag.
    virtual void setNeedCleanUp(bool cleanup);

    // Back to the spawn point, flying, with no leg under way.
    void resetPosition();

    // The per-frame step.
    void update(float dt) override;
    // Subscribes to the game-flow messages 1 to 4.
    void onEnter() override;
    // Removes the subscriptions.
    void onExit() override;

    // Game-flow messages 1 to 4.
    void OnGameMsgPause(unsigned value);
    void OnGameMsgResume(unsigned value);
    virtual void OnGameMsgTimeStopEnabled(unsigned value);
    virtual void OnGameMsgTimeStopDisabled(unsigned value);

    // --- read and written directly by the fly layer, the skills and the items
    E_FLY_TYPE m_iFlyType = E_FLY_COMMON;
    std::uint32_t m_iMaxHp = 0;
    std::uint32_t m_iHp = 0;
    // Cake hit points taken by one bite.
    std::uint32_t m_iBite = 0;
    // Half the scaled height of the bounding box, truncated.
    std::uint32_t m_iRadius = 0;
    std::uint32_t m_iGold = 0;
    // Base speed in design pixels per second.
    std::uint32_t m_iSpeed = 0;
    // Percentage of m_iSpeed the fly moves at; never 0.
    std::uint32_t m_iSpeedRate = 100;
    // Held in place: neither walks nor eats.
    bool m_bControled = false;
    // A knock-back is under way: neither walks nor eats.
    bool m_bFlicking = false;
    // Locked onto a cake within 50 pixels, heading straight for it.
    bool m_bLockCheese = false;
    bool m_bTimeStop = false;
    bool m_bPause = false;
    // The sought cake is a decoy.
    bool m_bFalseCheese = false;
    // No hit reaction is running.
    bool m_bHitOver = true;
    bool m_bRemove = false;
    // Knock-backs started and not yet ended.
    std::uint32_t m_iFlickCount = 0;
    // Damage-reduction percentage.
    std::uint32_t m_iDefense = 0;
    // 0 seek a cake, 1 flying, 2 stuck, 3 eating, 4 carried along a path, 5 dead.
    std::uint32_t m_iState = 0;
    E_FLY_ANIM_TYPE m_iAnimType = E_FLY_ANIM_NONE;
    // Time left in the current leg.
    float m_fLegTime = 0.0f;
    // Where the fly heads: the record's target, then the sought cake; the field's
    // centre without a cake.
    engine::Point m_ptTarget;
    // End point of the current leg, or the locked cake.
    engine::Point m_ptDest;
    // The last position that was a pair of finite numbers.
    engine::Point m_ptLastPos;
    // Hit reactions ended while dead; the death is paid when it becomes 1.
    std::uint32_t m_iDeathCount = 0;
    // The electrified overlay, a child of the fly, or null.
    engine::Sprite* m_pLightning = nullptr;
    // Time until the next bite.
    float m_fEatTime = 0.0f;
    // Tag of the sought cake or decoy; 0 none.
    int m_iCheeseTag = 0;
    E_DAMAGE_TYPE m_iDamageType = E_DAMAGE_NORMAL;
    E_DEAD_TYPE m_iDeadType = E_DEAD_VANISH;
    // Running skill effects by skill id.
    std::map<std::uint32_t, st_Effect> m_mapEffect;
    // Visuals attached to the fly under a key; children of the fly.
    std::map<std::uint32_t, engine::Node*> m_mapSubjoin;
    // Spawn point, kept for revives.
    engine::Point m_ptAppear;
    // Countdown to the boss's next skill.
    float m_fSkillTime = 0.0f;
    // Offset of a carried fly from its carrier's path.
    engine::Point m_ptPasteOffset;
    // Queued positions of a carried fly, one taken a frame.
    std::vector<engine::Point> m_vtPath;

protected:
    CFlyBase() = default;

    // Looping animations (the action tagged 1).
    virtual void _setFlyingAnim();
    virtual void _setEatingAnim();
    virtual void _setStickAnim();
    // Poison particle and green tint.
    virtual void _setToxicAnim();
    // Restores the look after a hit reaction.
    virtual void _setStrikeReply();
    // Picks a new leg.
    virtual void _randDestPosToFly();
    // One movement step; false when it would leave the field.
    virtual bool _moveDispose(float dt);
    // One tick of a running effect: the lightning (4) holds and electrifies the
    // fly; the swamp, fangs, fart and spray poison (6, 13, 14, 15) deal the
    // effect's value as a hit of the types of the player's skill record.
    virtual void _skillEffectTimeBegin(st_Effect& effect);
    // The end rule of an effect that ran out, while it is still stored. The
    // frost (3) and the spray poison (15) lift the slow only when the other one
    // has ended too; a net (5) or silk (16) ending under a vortex (7) leaves the
    // fly held, and the vortex's end frees the fly from all three at once.
    virtual void _skillEffectEnd(unsigned id);
    // Ends the current leg.
    virtual void _clearTimeRunning();
    // Death looks.
    virtual void _flyAshes();
    virtual void _flyDeadDown(E_DEAD_TYPE dead);
    virtual void _releaseFly();
    // Stops the per-frame update.
    virtual void _removeUnscUpdate();
    // The hit reaction: the hit frame, then after 0.25 s its end.
    virtual void _OnByHitCall1();
    // The end of the hit reaction: the first one after the death pays the
    // reward and the score and plays the death look; any other one restores
    // the look.
    virtual void _OnByHitCall2();
    // The death look of the fly's dead type.
    virtual void _flyDeadWay();
    // The end of a knock-back's rest: a held fly drops every knock-back at once;
    // otherwise the last one to end lets the fly fly on, unless a net or silk
    // holds it.
    virtual void _OnFlickEnd();
    // Counts the kill and retires the fly.
    virtual void _OnClear(engine::Node* node);
    // The death reward.
    virtual void _GetGoldDispose();

    // Whether the fly is hurt: at a third of its hit points (or below) when the
    // maximum is above 299, at half otherwise.
    bool _isHurt() const;
    // Starts the hit reaction.
    void _runHitSequence();
    // Whether a fly flying free may step this frame: not while held, knocked
    // back or in a hit reaction; an ended leg first starts a new one, and the
    // fly steps only if that leaves it flying.
    bool _legReady();
    // Adds the looping lightning overlay as m_pLightning.
    void _addLightningOverlay();

    // The step of the flies that never eat, when no cake is alive: the battle
    // is lost (the battle's defeated()), and the answer is true.
    static bool _defeatedWithoutCake();
    // The steps of the per-frame update that the types change: the leg and
    // bite countdowns, and the step of the fly's state after the time-stop test.
    virtual void _DecayTime(float dt);
    virtual void _updateState(float dt);
    // The position guard: a position that is not a pair of finite numbers is
    // repaired (false); a finite one is kept as the last valid one (true).
    bool _guardPosition();
    // Advances the running effects: their ticks and, at the end of their life,
    // their end rules.
    void _updateSkillEffect(float dt);
    // A carried fly takes one queued point a frame.
    void _updateCarried();
    // Moves the fly back into the field.
    void _setBorderReply();
    // The point one step from the position toward the leg's end.
    engine::Point GetPointWithCondition1(float step) const;
    // Whether the point lies outside the field (bounds included in the field);
    // true for a point that is not a pair of finite numbers.
    static bool InvalidDecided(const engine::Point& point);
    // A random fraction in [0, 1) from the game's generator, in single precision.
    static float _randFraction();
    // One of the cases 0 to cases - 1 from one random fraction (truncated; a
    // fraction that rounds up to 1 takes the last case).
    static unsigned _randCase(unsigned cases);
    // Turns a leg's signs away from the target with one draw of six cases: 0
    // flips both, 1 or 2 the x sign, 3 to 5 the y sign.
    static void _bendAway(float& sx, float& sy);
    // Runs the named animation as the loop of the kind, unless it runs already.
    void _setFlyAnimate(const std::string& name, E_FLY_ANIM_TYPE kind);

private:
    using engine::Sprite::init;

    // The steps of the per-frame update.
    void _checkHeldBorder();
    void _updateFlying(float dt);
    void _updateEating();

    // Cake reach test and search.
    bool _isSeeCheese();
    bool _searchCheese();
    // Locks onto the nearby target, or unlocks for none; whether it locked.
    bool _lockOn(const S_CHEESE_OUTINFO* nearby);
    // Contact and bite on a decoy; false when the decoy manager is missing and
    // the tag is taken as a real cake's.
    bool _toFalseCheeseMoveForward();
    bool _eatFalseCheese();
    // Seeks again, then flies.
    void _searchAndFly();
    // The hit of one tick of a damaging effect.
    void _effectDamage(const st_Effect& effect);
    // The end rules of the lightning and the vortex.
    void _lightningEnd();
    void _vortexEnd();
    // Repairs a position that is not a pair of finite numbers.
    void correctPosGeneratedOfError();
    // Flies a coin (kind 1) or a cake icon (kind 2) from the fly to the HUD.
    void _flyMoney(unsigned kind);
};
