/*
 * Drives one fly from its hidden spawn to its removal mark, through a state number that update
 * acts on each frame. A flying fly takes random legs towards its target, locks onto a cake or
 * decoy within sight and eats on contact until that target is gone. Skills act on it from outside:
 * they knock it back, hold, stick or carry it, or add timed effects that tick inside update. A hit
 * runs a short sequence whose end pays the reward and starts the chosen way of dying, which
 * finishes in _OnClear. init leaves the fly invisible and idle, so start must follow it.
 */
#include "battle/flies/CFlyBase.h"

#include "base/GameRandom.h"
#include "battle/BattleData.h"
#include "battle/BattleField.h"
#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/FieldDistance.h"
#include "battle/GameFlowSubscription.h"
#include "battle/S_CHEESE_OUTINFO.h"
#include "battle/skills/CFalseCheese.h"
#include "battle/skills/CFalseCheesesMg.h"
#include "battle/skills/CSkillLayer.h"
#include "battle/ui/CFightUI.h"
#include "data/CStaticDB.h"
#include "data/st_Fly_DB.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/EaseIn.h"
#include "engine/EaseOut.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/ParticleSystem.h"
#include "engine/RemoveSelf.h"
#include "engine/Repeat.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/SaturatingCast.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/SpriteFrameCache.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

// Action tags: the looping animation, and the hold or knock-back.
constexpr int kLoopTag = 1;
constexpr int kControlTag = 4;

constexpr unsigned kSeeRange = 50;
// Without a cake to head for, a fly this close to its target point searches again.
constexpr float kNearTarget = 30.0f;
constexpr float kBiteInterval = 0.5f;
constexpr float kHitPause = 0.25f;
constexpr float kAshesDelay = 1.0f;
constexpr unsigned kBossDeathSound = 33;
// The rest after a knock-back's move.
constexpr float kFlickRest = 0.5f;
// Effects that hold a fly where it is once a knock-back has ended: the net and the silk.
constexpr unsigned kNetEffect = 5;
constexpr unsigned kSilkEffect = 16;
// The effects with a tick or an end rule besides the net and the silk.
constexpr unsigned kFrostEffect = 3;
constexpr unsigned kLightningEffect = 4;
constexpr unsigned kSwampEffect = 6;
constexpr unsigned kVortexEffect = 7;
constexpr unsigned kFangsEffect = 13;
constexpr unsigned kFartEffect = 14;
constexpr unsigned kSprayPoisonEffect = 15;
// The attached visual of the silk: its twine.
constexpr unsigned kSilkKey = 16;
// A hold pulls the fly to its centre in 1.0 s while it turns once every 0.3 s.
constexpr float kPullTime = 1.0f;
constexpr float kSpinTime = 0.3f;
constexpr double kSpinTimeExact = 0.3;
constexpr float kSpinAngle = 360.0f;
const engine::Color3B kFrostTint(0, 245, 255);
const engine::Color3B kPlainTint(255, 255, 255);
constexpr const char* kLightningFrame = "Fly_Lightning_1.png";
constexpr const char* kLightningAnimation = "Fly_Lightning_";
// A carried fly keeps an offset of -30 to 29 in x and y from the magnet.
constexpr long kPasteSpread = 60;
// The five leg angles: the x and y parts of a unit vector.
constexpr float kLegX[5] = {0.259f, 0.5f, 0.707f, 0.866f, 0.966f};
// Paired by index with kLegX, from steep to flat: 75, 60, 45, 30 and 15 degrees above the
// horizontal. The signs are applied later, when a leg is drawn.
constexpr float kLegY[5] = {0.966f, 0.866f, 0.707f, 0.5f, 0.259f};

// A format with a single %u ignores the second number, so one helper serves both kinds of name. A
// result longer than 63 characters is cut.
std::string frameName(const char* format, unsigned first, unsigned second = 0) {
    char name[64];
    std::snprintf(name, sizeof name, format, first, second);
    return name;
}

CCheeseLayer* cheeseLayer() {
    CGameCore* core = CGameCore::running();
    return core != nullptr ? core->m_pCheeseLayer : nullptr;
}

// Null when no battle runs or it has no skill layer; the callers then fall back to the real cakes.
CFalseCheesesMg* decoyManager() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pSkillLayer == nullptr) {
        return nullptr;
    }
    return core->m_pSkillLayer->m_pFalseCheesesMg.get();
}

bool isFinite(const engine::Point& point) {
    return std::isfinite(point.x) && std::isfinite(point.y);
}

// A countdown drops by dt and stops at 0; true when it stands at 0.
bool countDown(float& time, float dt) {
    if (time > 0.0f) {
        time = std::max(0.0f, time - dt);
    }
    return time <= 0.0f;
}

// The turns of a hold of the seconds: one more than the whole 0.3-s spins in it.
unsigned spinsOf(float seconds) {
    // Written as a negation so that a NaN also ends here with one turn.
    if (!(seconds > 0.0f)) {
        return 1;
    }
    // The limit leaves room for the added turn and keeps the cast within the range of unsigned. A
    // hold of 2 s holds 6.67 spins, cut to 6, so the fly turns 7 times and spins for 2.1 s.
    constexpr auto largest = std::numeric_limits<unsigned>::max() - 1;
    const double spins = static_cast<double>(seconds) / kSpinTimeExact;
    return spins >= static_cast<double>(largest) ? largest + 1 : static_cast<unsigned>(spins) + 1;
}

}  // namespace

CFlyBase* CFlyBase::create(st_Fly_DB* record) {
    return engine::create(new CFlyBase(), record);
}

bool CFlyBase::init(st_Fly_DB* record) {
    if (record == nullptr) {
        return false;
    }
    engine::SpriteFrame* frame =
        engine::SpriteFrameCache::getInstance()->spriteFrameByName(frameName("Fly_Fly_%u_1_1.png", record->type));
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        return false;
    }
    m_iFlyType = record->type;
    m_iMaxHp = record->hp;
    m_iHp = record->hp;
    m_iBite = record->bite;
    setScale(record->scale * 0.8f);
    // The scale has to be set before this, because the radius is half the height of the scaled
    // box, cut to a whole number: a height of 61 gives 30.
    m_iRadius = static_cast<std::uint32_t>(getBoundingBox().size.height / 2.0f);
    m_iGold = record->gold;
    m_ptTarget = record->target;
    m_iSpeed = record->speed;
    m_iSpeedRate = 100;
    m_iState = 1;
    m_iAnimType = E_FLY_ANIM_FLY_1;
    const engine::Point spawn = GetAppearPosition(record->appear);
    m_ptAppear = spawn;
    setPosition(spawn);
    // Gives correctPosGeneratedOfError a usable position even if the first frame already finds a
    // broken one.
    m_ptLastPos = spawn;
    setVisible(false);
    return true;
}

void CFlyBase::start() {
    setVisible(true);
    scheduleUpdate();
}

// A dead fly stays dead, and a fly already on its way to a locked cake keeps its course. From the
// other states this is the common way back into flight.
void CFlyBase::setFlying() {
    if (m_iState == 5 || (m_iState == 1 && m_bLockCheese)) {
        return;
    }
    m_iState = 1;
    // A locked fly keeps the destination set by _lockOn; a random leg would overwrite it and lead
    // the fly away from the cake.
    if (!m_bLockCheese) {
        _randDestPosToFly();
    }
    _setFlyingAnim();
}

void CFlyBase::setEating() {
    if (m_iState == 5 || m_iCheeseTag < 1) {
        return;
    }
    m_iState = 3;
    // With the timer at 0 the first bite is due as soon as _updateEating runs, without waiting out
    // an interval.
    m_fEatTime = 0.0f;
    _clearTimeRunning();
    const engine::Point position = getPosition();
    const double dx = static_cast<double>(position.x) - static_cast<double>(m_ptTarget.x);
    const double dy = static_cast<double>(position.y) - static_cast<double>(m_ptTarget.y);
    // Standing on the cake's point turns the fly as a level cake does.
    const double turn = dx == 0.0 && dy == 0.0 ? 0.0 : std::atan(dy / dx);
    // The slope to the cake tilts the fly around a base of 320 degrees. With dx and dy both 10 the
    // angle is 45 and the rotation 275; with dx 0 and dy 10 the quotient is infinite, atan gives
    // 90 and the rotation is 230.
    setRotation(static_cast<float>(320.0 - turn * 180.0 / 3.1415926));
    if (m_ptTarget.x > position.x) {
        setFlipX(true);
    } else if (m_ptTarget.x < position.x) {
        setFlipX(false);
    }
    _setEatingAnim();
}

// Ends the fly without gold or score, since those are paid in _OnByHitCall2; the kill is still
// counted a second later by _OnClear.
void CFlyBase::setAshes() {
    _flyAshes();
}

void CFlyBase::setSpeedRate(unsigned percent) {
    m_iSpeedRate = percent == 0 ? 1 : percent;
}

// Runs after each flying step of a fly that has a cake tag. Without contact it searches again, so
// the aim follows whichever target is nearest now.
void CFlyBase::toCheeseMoveForward() {
    if (m_bFalseCheese && _toFalseCheeseMoveForward()) {
        return;
    }
    CCheeseLayer* cakes = cheeseLayer();
    CCheese* cake = cakes != nullptr ? cakes->getCheese(m_iCheeseTag) : nullptr;
    if (cake != nullptr && cake->checkColision(getPosition())) {
        setEating();
        return;
    }
    _searchCheese();
}

// True means the decoy manager exists and has dealt with the step, even when the decoy was not
// reached yet. A decoy that has vanished makes the fly search anew.
bool CFlyBase::_toFalseCheeseMoveForward() {
    CFalseCheesesMg* decoys = decoyManager();
    if (decoys == nullptr) {
        return false;
    }
    CFalseCheese* decoy = decoys->getFalseCheese(static_cast<unsigned>(m_iCheeseTag));
    if (decoy == nullptr) {
        _searchCheese();
    } else if (decoy->checkColision(getPosition())) {
        setEating();
    }
    return true;
}

// One bite. The cake is asked for again after the damage, because this very bite may have finished
// it; if it is gone or out of contact, the fly looks for another and takes off.
void CFlyBase::beginEatToCheese() {
    if (m_bFalseCheese && _eatFalseCheese()) {
        return;
    }
    CCheeseLayer* cakes = cheeseLayer();
    if (cakes != nullptr && cakes->isEncounter(getPosition(), m_iCheeseTag)) {
        cakes->reduceCheeseHp(m_iBite, m_iCheeseTag);
        if (cakes->isExistCheese(m_iCheeseTag)) {
            return;
        }
    }
    _searchAndFly();
}

// Biting a decoy takes no hit points from it. The bite starts its timing if that is not running
// yet, and a fly that finds the countdown at 0 leaves.
bool CFlyBase::_eatFalseCheese() {
    CFalseCheesesMg* decoys = decoyManager();
    if (decoys == nullptr) {
        return false;
    }
    CFalseCheese* decoy = decoys->getFalseCheese(static_cast<unsigned>(m_iCheeseTag));
    if (decoy == nullptr) {
        _searchAndFly();
        return true;
    }
    if (decoy->m_fCountDown <= 0.0f) {
        _searchAndFly();
    }
    if (!decoy->m_bIsTiming) {
        decoy->timing();
    }
    return true;
}

void CFlyBase::_searchAndFly() {
    _searchCheese();
    setFlying();
}

bool CFlyBase::checkColision(const engine::Point& point, unsigned radius) const {
    if (m_iState == 5 || m_bPause) {
        return false;
    }
    return isWithin(point, getPosition(), static_cast<float>(radius + m_iRadius));
}

// Returns whether the hit counted; a dead or paused fly refuses it. killed is set to true on death
// but not cleared otherwise, so the caller must start it at false.
bool CFlyBase::damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) {
    if (m_iState == 5 || m_bPause) {
        return false;
    }
    // The kill test takes the full damage; defence softens the hits that do not kill.
    if (damage >= m_iHp) {
        m_iHp = 0;
        m_iState = 5;
        killed = true;
    } else {
        // Capped at 100 so that the softened damage cannot fall below 0, and 64 bits wide so that
        // the product cannot overflow. Damage 80 against a defence of 30 loses 24 and takes 56 hit
        // points.
        const std::uint64_t defence = std::min<std::uint32_t>(m_iDefense, 100);
        const auto softened = static_cast<std::uint32_t>(damage - std::uint64_t{damage} * defence / 100);
        m_iHp -= softened;
        // Keeps _legReady from moving the fly until _OnByHitCall2 ends the hit pause.
        m_bHitOver = false;
    }
    m_iDamageType = dmg;
    m_iDeadType = dead;
    _runHitSequence();
    return true;
}

// True only when the effect is new. For a running one, refresh renews the life alone; its
// interval, value and pending tick stay as they were.
bool CFlyBase::addSkillEffect(unsigned id, float life, float interval, float value, bool refresh) {
    if (m_bPause) {
        return false;
    }
    auto running = m_mapEffect.find(id);
    if (running != m_mapEffect.end()) {
        if (refresh) {
            running->second.m_fLife = life;
        }
        return false;
    }
    // The tick timer starts at 0, so the effect ticks in the next update instead of waiting for
    // its first interval.
    m_mapEffect[id] = st_Effect{id, 0.0f, interval, value, life};
    return true;
}

bool CFlyBase::removeSkillEffect(unsigned id) {
    return m_mapEffect.erase(id) > 0;
}

bool CFlyBase::findSkillEffect(unsigned id) {
    return m_mapEffect.contains(id);
}

void CFlyBase::setFlick(const engine::Point& from, float distance, float seconds) {
    // Stuck, dead, paused and held flies are not knocked back; an eating or carried one is, and
    // drops to state 1.
    if (m_iState == 2 || m_iState == 5 || m_bPause || m_bControled) {
        return;
    }
    m_iState = 1;
    _clearTimeRunning();
    const engine::Point position = getPosition();
    // The push weakens with distance from the blow. With a distance of 100 and a radius of 20 the
    // reach is 120; a fly 30 away gets a share of 0.75 and moves 22.5 further out. One exactly at
    // the blow's point has no direction and stays.
    const float reach = distance + static_cast<float>(m_iRadius);
    // A reach of 0 moves nothing rather than dividing by it.
    const float share = reach > 0.0f ? (reach - from.distance(position)) / reach : 0.0f;
    const engine::Point shift = (position - from) * share;
    m_bFlicking = true;
    // Knock-backs can overlap, and each one reports its own end. The count lets only the last of
    // them set the fly free.
    ++m_iFlickCount;
    stopActionByTag(kControlTag);
    runAction(engine::Sequence::create(engine::EaseOut::create(engine::MoveBy::create(seconds, shift), seconds),
                                       engine::DelayTime::create(kFlickRest),
                                       engine::CallFunc::create(this, callfunc_selector(CFlyBase::_OnFlickEnd))));
}

void CFlyBase::_OnFlickEnd() {
    // A hold has taken over in the meantime, so the bookkeeping is cleared and the release is left
    // to the end of that hold.
    if (m_bControled) {
        m_iFlickCount = 0;
        m_bFlicking = false;
        return;
    }
    if (m_iFlickCount > 0) {
        --m_iFlickCount;
    }
    if (m_iFlickCount != 0) {
        return;
    }
    m_bFlicking = false;
    if (!findSkillEffect(kNetEffect) && !findSkillEffect(kSilkEffect)) {
        setFlying();
    }
}

void CFlyBase::setNeedCleanUp(bool cleanup) {
    runAction(engine::RemoveSelf::create(cleanup));
}

void CFlyBase::resetPosition() {
    m_fLegTime = 0.0f;
    m_iState = 1;
    setPosition(m_ptAppear);
}

void CFlyBase::onEnter() {
    engine::Sprite::onEnter();
    subscribeGameFlow(this);
}

void CFlyBase::onExit() {
    unsubscribeGameFlow(this);
    engine::Sprite::onExit();
}

void CFlyBase::OnGameMsgPause(unsigned /*value*/) {
    pauseSchedulerAndActions();
    // Besides stopping the scheduler, the flag makes the fly refuse hits, new effects, knock-backs
    // and holds coming from outside.
    m_bPause = true;
}

void CFlyBase::OnGameMsgResume(unsigned /*value*/) {
    resumeSchedulerAndActions();
    m_bPause = false;
}

void CFlyBase::OnGameMsgTimeStopEnabled(unsigned /*value*/) {
    // A dying fly is left alone, since stopping its actions would also drop the sequence that
    // leads to _OnClear.
    if (m_iState == 5) {
        return;
    }
    stopAllActions();
    m_bTimeStop = true;
}

void CFlyBase::OnGameMsgTimeStopDisabled(unsigned /*value*/) {
    m_bTimeStop = false;
    // The time stop cut off running knock-backs, whose _OnFlickEnd will therefore not come.
    // Without this reset the fly would count as knocked back and _legReady would go on refusing to
    // move it.
    m_bFlicking = false;
    m_iFlickCount = 0;
}

// --- the per-frame step

void CFlyBase::update(float dt) {
    CCheeseLayer* cakes = cheeseLayer();
    if (cakes == nullptr || cakes->m_iLiveCheeseNums == 0) {
        return;
    }
    // Comes before the steps that use the position, so that a NaN or infinite coordinate cannot
    // spread into cake searches; the rest of the frame is skipped after a repair.
    if (!_guardPosition()) {
        return;
    }
    _DecayTime(dt);
    _updateSkillEffect(dt);
    _checkHeldBorder();
    // A time stop halts only the state step below. The countdowns, effect damage and effect ends
    // above go on.
    if (m_bTimeStop) {
        return;
    }
    _updateState(dt);
}

bool CFlyBase::_defeatedWithoutCake() {
    CCheeseLayer* cakes = cheeseLayer();
    if (cakes == nullptr || cakes->m_iLiveCheeseNums != 0) {
        return false;
    }
    CGameCore::running()->defeated();
    return true;
}

bool CFlyBase::_guardPosition() {
    if (!isFinite(getPosition())) {
        correctPosGeneratedOfError();
        return false;
    }
    m_ptLastPos = getPosition();
    return true;
}

// Goes back to the last finite position _guardPosition stored, or to the spawn point when even
// that is broken.
void CFlyBase::correctPosGeneratedOfError() {
    if (isFinite(m_ptLastPos)) {
        setPosition(m_ptLastPos);
        return;
    }
    resetPosition();
}

void CFlyBase::_DecayTime(float dt) {
    countDown(m_fLegTime, dt);
    countDown(m_fEatTime, dt);
}

void CFlyBase::_updateSkillEffect(float dt) {
    // The ids are copied first because a tick or an end can erase other effects, as _vortexEnd
    // does with the net and the silk; a loop over the map itself would then hold a dead iterator.
    std::vector<std::uint32_t> ids;
    ids.reserve(m_mapEffect.size());
    for (const auto& [id, effect] : m_mapEffect) {
        ids.push_back(id);
    }
    for (const std::uint32_t id : ids) {
        auto running = m_mapEffect.find(id);
        if (running == m_mapEffect.end()) {
            continue;
        }
        // The tick comes before the life check, so even an effect of life 0 acts once. With a life
        // of 1, an interval of 0.5 and frames of 0.25 s it ticks in frames one and three and ends
        // in frame four. An interval of 0 ticks in each frame.
        if (countDown(running->second.m_fTickTime, dt)) {
            _skillEffectTimeBegin(running->second);
            running = m_mapEffect.find(id);
            if (running == m_mapEffect.end()) {
                continue;
            }
            running->second.m_fTickTime = running->second.m_fInterval;
        }
        if (countDown(running->second.m_fLife, dt)) {
            // The end rule runs while the effect is still in the map, so its checks must ask about
            // the other effects and not about this one.
            _skillEffectEnd(id);
            m_mapEffect.erase(id);
        }
    }
}

void CFlyBase::_checkHeldBorder() {
    // Flying flies are kept inside by _moveDispose, which does not run during a hold; this covers
    // a fly that is held while still marked as knocked back.
    if (m_iState == 5 || !m_bControled || !m_bFlicking || !InvalidDecided(getPosition())) {
        return;
    }
    m_fLegTime = 0.0f;
    _setBorderReply();
    stopActionByTag(kControlTag);
}

void CFlyBase::_updateState(float dt) {
    // State 0 has no target yet, 1 flies, 3 eats and 4 is carried. A stuck fly (2) and a dead one
    // (5) do nothing here and wait for a call from elsewhere.
    switch (m_iState) {
    case 0:
        if (_searchCheese()) {
            setFlying();
        }
        break;
    case 1: _updateFlying(dt); break;
    case 3: _updateEating(); break;
    case 4: _updateCarried(); break;
    default: break;
    }
}

// Draws the next leg once the current one has run out. The state is tested again at the end
// because setFlying can fall back to state 0 when there is no target.
bool CFlyBase::_legReady() {
    if (m_bControled || m_bFlicking || !m_bHitOver) {
        return false;
    }
    if (m_fLegTime <= 0.0f) {
        _clearTimeRunning();
        setFlying();
    }
    return m_iState == 1;
}

void CFlyBase::_updateFlying(float dt) {
    if (!_legReady()) {
        return;
    }
    // Looks for a cake before the step, so a lock found in this frame already steers it.
    _isSeeCheese();
    if (!_moveDispose(dt)) {
        return;
    }
    if (m_iCheeseTag >= 1) {
        toCheeseMoveForward();
        return;
    }
    if (getPosition().distance(m_ptTarget) < kNearTarget) {
        _searchCheese();
    }
}

void CFlyBase::_updateEating() {
    if (m_bControled || m_fEatTime > 0.0f || m_bFlicking) {
        return;
    }
    // Two bites a second at most; a hold or knock-back delays the next one.
    m_fEatTime = kBiteInterval;
    beginEatToCheese();
}

// Takes one point of the path per frame, in the order setFlyPaster added them. With the path used
// up the fly stays where it is, still in state 4.
void CFlyBase::_updateCarried() {
    if (m_vtPath.empty()) {
        return;
    }
    setPosition(m_vtPath.front());
    m_vtPath.erase(m_vtPath.begin());
}

// --- legs and steps

void CFlyBase::_randDestPosToFly() {
    // A coordinate of -1 stands for no target: the fly goes to state 0 and searches in the next
    // state step.
    if (m_ptTarget.x == -1.0f || m_ptTarget.y == -1.0f) {
        m_iState = 0;
        return;
    }
    const engine::Point position = getPosition();
    float sx = m_ptTarget.x > position.x ? 1.0f : -1.0f;
    float sy = m_ptTarget.y > position.y ? 1.0f : -1.0f;
    // Values 0 to 24 of 100, so about one leg in four bends away from the target and the flight
    // looks less direct.
    const long bend = gameRandom().lrand48() % 100;
    if (bend <= 24) {
        _bendAway(sx, sy);
    }
    setFlipX(sx > 0.0f);
    setRotation(0.0f);
    // The leg lasts 1.51 to 2.52 s. Its length is speed times that time, so at full rate the fly
    // arrives just as the time runs out: speed 100 for 2 s makes 200. A slowed fly gets only part
    // of the way before the next draw.
    const float h = (_randFraction() * 101.0f + 151.0f) / 100.0f;
    const auto length = static_cast<float>(m_iSpeed);
    const unsigned angle = _randCase(5);
    const engine::Point leg(kLegX[angle] * length * h * sx, kLegY[angle] * length * h * sy);
    m_fLegTime = h;
    m_ptDest = position + leg;
    // A hold still running would go on moving the fly off its new leg.
    stopActionByTag(kControlTag);
}

// Of six equal cases one turns both directions round, two the horizontal one and three the
// vertical one.
void CFlyBase::_bendAway(float& sx, float& sy) {
    const unsigned away = _randCase(6);
    if (away == 0) {
        sx = -sx;
        sy = -sy;
    } else if (away <= 2) {
        sx = -sx;
    } else {
        sy = -sy;
    }
}

bool CFlyBase::_moveDispose(float dt) {
    // Whole-number arithmetic drops the fraction: speed 75 at 50 percent moves at 37.
    const std::uint32_t speed = m_iSpeedRate * m_iSpeed / 100;
    const float step = static_cast<float>(speed) * dt;
    const engine::Point next = GetPointWithCondition1(step);
    // A step that would leave the field is not taken. The leg time goes to 0 instead, so an
    // unlocked fly draws a new leg in its next flying step.
    if (InvalidDecided(next)) {
        m_fLegTime = 0.0f;
        _setBorderReply();
        return false;
    }
    setPosition(next);
    return true;
}

// Moves along the line to m_ptDest: from (0, 0) towards (30, 40) a step of 5 leads to (3, 4).
// Standing exactly on the destination divides 0 by 0, and _moveDispose turns the resulting NaN
// away.
engine::Point CFlyBase::GetPointWithCondition1(float step) const {
    const engine::Point position = getPosition();
    const engine::Point way = m_ptDest - position;
    return position + way * step / position.distance(m_ptDest);
}

bool CFlyBase::InvalidDecided(const engine::Point& point) {
    // Tested as inside and then negated, because comparisons with NaN are false; a NaN coordinate
    // therefore counts as outside.
    const bool inside = point.x >= 0.0f && point.x <= kFieldWidth && point.y >= 0.0f && point.y <= kFieldHeight;
    return !inside;
}

void CFlyBase::_setBorderReply() {
    setPosition(PullIntoField(getPosition()));
}

void CFlyBase::_clearTimeRunning() {
    m_fLegTime = 0.0f;
}

void CFlyBase::_removeUnscUpdate() {
    unscheduleUpdate();
}

// --- cakes

// One search of the cake layer both aims the fly at the nearest target and tells
// whether that target is near enough to lock onto.
bool CFlyBase::_searchCheese() {
    CCheeseLayer* cakes = cheeseLayer();
    S_CHEESE_OUTINFO found;
    bool nearby = false;
    if (cakes == nullptr || !cakes->findTarget(getPosition(), static_cast<float>(kSeeRange), found, nearby)) {
        // With nothing to eat the fly aims at the middle of the field under tag 0, which also
        // keeps setEating from starting.
        m_iCheeseTag = 0;
        m_ptTarget = engine::Point(kFieldWidth / 2.0f, kFieldHeight / 2.0f);
        m_bLockCheese = false;
        m_bFalseCheese = false;
        return false;
    }
    m_ptTarget = found.m_tPos;
    m_iCheeseTag = found.m_iTag;
    m_bFalseCheese = found.m_bFalse;
    _lockOn(nearby ? &found : nullptr);
    return true;
}

// Unlike _searchCheese it leaves target and tag alone when nothing is near, and merely drops the
// lock.
bool CFlyBase::_isSeeCheese() {
    CCheeseLayer* cakes = cheeseLayer();
    S_CHEESE_OUTINFO found;
    const bool nearby =
        cakes != nullptr && cakes->isNearbyHaveCheese(getPosition(), static_cast<float>(kSeeRange), &found);
    return _lockOn(nearby ? &found : nullptr);
}

bool CFlyBase::_lockOn(const S_CHEESE_OUTINFO* nearby) {
    if (nearby == nullptr) {
        m_bLockCheese = false;
        m_bFalseCheese = false;
        return false;
    }
    // Destination and target both become the cake's point, so the fly heads straight for it, and
    // setFlying draws no random legs while the lock lasts.
    m_bLockCheese = true;
    m_iCheeseTag = nearby->m_iTag;
    m_bFalseCheese = nearby->m_bFalse;
    m_ptDest = nearby->m_tPos;
    m_ptTarget = nearby->m_tPos;
    setFlipX(getPositionX() <= nearby->m_tPos.x);
    return true;
}

// --- looping animations

void CFlyBase::_setFlyAnimate(const std::string& name, E_FLY_ANIM_TYPE kind) {
    // A running loop of the same kind goes on, as a restart would jump back to its first frame.
    // The action has to be checked too, because a hit stops the loop without changing m_iAnimType.
    if (getActionByTag(kLoopTag) != nullptr && m_iAnimType == kind) {
        return;
    }
    stopActionByTag(kLoopTag);
    engine::Animation* animation = engine::AnimationCache::getInstance()->animationByName(name);
    if (animation == nullptr) {
        return;
    }
    engine::Action* loop = engine::RepeatForever::create(engine::Animate::create(animation));
    loop->setTag(kLoopTag);
    runAction(loop);
    m_iAnimType = kind;
}

bool CFlyBase::_isHurt() const {
    // Sturdy flies look hurt later: of 300 hit points at 100 or fewer, of 200 also at 100 or
    // fewer, which is half.
    if (m_iMaxHp > 299) {
        return m_iHp <= m_iMaxHp / 3;
    }
    return m_iHp <= m_iMaxHp / 2;
}

void CFlyBase::_setFlyingAnim() {
    unsigned variant = E_FLY_ANIM_FLY_3;
    if (!_isHurt()) {
        // One time in three a healthy fly swaps variant 2 for 1 (or anything else
        // for 2); otherwise it keeps 2, and anything else becomes 1.
        const bool change = _randCase(3) == 0;
        const bool smiling = m_iAnimType == E_FLY_ANIM_FLY_2;
        variant = change == smiling ? E_FLY_ANIM_FLY_1 : E_FLY_ANIM_FLY_2;
    }
    // The enum value itself is the number in the animation's name, so renumbering the flying
    // variants would break the lookup.
    _setFlyAnimate(frameName("Fly_Fly_%u_%u_", m_iFlyType, variant), static_cast<E_FLY_ANIM_TYPE>(variant));
}

void CFlyBase::_setEatingAnim() {
    _setFlyAnimate(frameName("Fly_Eat_%u_", m_iFlyType), E_FLY_ANIM_EAT);
}

void CFlyBase::_setStickAnim() {
    _setFlyAnimate(frameName("Fly_Stick_%u_", m_iFlyType), E_FLY_ANIM_STICK);
}

// --- hits, deaths and rewards

void CFlyBase::_runHitSequence() {
    // Shows the hit picture for 0.25 s and then restores the fly or lets it die. The damage and
    // death types must be stored before this runs, since both callbacks read them.
    runAction(engine::Sequence::create(engine::CallFunc::create(this, callfunc_selector(CFlyBase::_OnByHitCall1)),
                                       engine::DelayTime::create(kHitPause),
                                       engine::CallFunc::create(this, callfunc_selector(CFlyBase::_OnByHitCall2))));
}

void CFlyBase::_OnByHitCall1() {
    // The loop would otherwise replace the hit picture with its next frame.
    stopActionByTag(kLoopTag);
    switch (m_iDamageType) {
    case E_DAMAGE_FIRE: SetSpriteDisplayFrame(this, frameName("Fly_Byhit_Burn_%u.png", m_iFlyType)); break;
    case E_DAMAGE_ELECTRIC:
    case E_DAMAGE_ELECTRIC_STRONG:
        SetSpriteDisplayFrame(this, frameName("Fly_Byhit_Skeleton_%u.png", m_iFlyType));
        break;
    case E_DAMAGE_POISON:
        SetSpriteDisplayFrame(this, frameName("Fly_Byhit_%u.png", m_iFlyType));
        _setToxicAnim();
        break;
    default: SetSpriteDisplayFrame(this, frameName("Fly_Byhit_%u.png", m_iFlyType)); break;
    }
}

void CFlyBase::_setToxicAnim() {
    engine::ParticleSystem* toxic = engine::ParticleSystem::create("Particle/toxic.plist");
    if (toxic != nullptr) {
        const engine::Size box = getBoundingBox().size;
        toxic->setPositionType(engine::ParticlePositionType::Free);
        toxic->setAutoRemoveOnFinish(true);
        toxic->setPosition(box.width / 2.0f, box.height / 2.0f);
        toxic->setScale(0.6f);
        addChild(toxic, 2);
    }
    // The tint outlasts the particles; the end rules in _skillEffectEnd bring the plain colour
    // back.
    setColor(engine::Color3B(128, 255, 0));
}

void CFlyBase::_OnByHitCall2() {
    m_bHitOver = true;
    if (m_iState == 5) {
        ++m_iDeathCount;
        engine::log("[Fly] Death Count = %u", m_iDeathCount);
    }
    // Several hits can overlap, each with its own sequence. The reward belongs to the first one
    // that ends on a dead fly, when the count is 1; later ones fall through to _setStrikeReply,
    // which does nothing for state 5.
    if (m_iHp != 0 || m_iDeathCount != 1) {
        _setStrikeReply();
        return;
    }
    _GetGoldDispose();
    if (m_iFlyType == E_FLY_BOSS) {
        PlayAudioEffect(kBossDeathSound, false);
    }
    CPlayer* player = CPlayer::Instance();
    player->setGameScore(player->getGameScore() + GetStaticDB()->getScoreByKilledFly(m_iFlyType), true);
    _flyDeadWay();
}

void CFlyBase::_flyDeadWay() {
    switch (m_iDeadType) {
    case E_DEAD_ASHES: _flyAshes(); break;
    case E_DEAD_BURNT:
    case E_DEAD_SKELETON:
    case E_DEAD_POISONED: _flyDeadDown(m_iDeadType); break;
    default: _releaseFly(); break;
    }
}

void CFlyBase::_setStrikeReply() {
    // Under a time stop a flying or stuck fly gets a single still frame, since a loop would
    // animate it while time stands still.
    if (m_bTimeStop && m_iState == 1) {
        const unsigned variant = _isHurt() ? 3 : 1;
        SetSpriteDisplayFrame(this, frameName("Fly_Fly_%u_%u_1.png", m_iFlyType, variant));
        return;
    }
    if (m_bTimeStop && m_iState == 2) {
        SetSpriteDisplayFrame(this, frameName("Fly_Stick_%u_1.png", m_iFlyType));
        return;
    }
    switch (m_iState) {
    case 1: _setFlyingAnim(); break;
    case 2: _setStickAnim(); break;
    case 3: _setEatingAnim(); break;
    default: break;
    }
}

void CFlyBase::_GetGoldDispose() {
    // A fly without gold has no chance of cakes either.
    if (m_iGold == 0) {
        return;
    }
    CPlayer* player = CPlayer::Instance();
    player->setGold(player->getGold() + m_iGold, true);
    _flyMoney(1);
    CGameCore* core = CGameCore::running();
    CCoreAchieve* achieve = core != nullptr ? core->m_pCoreAchieve.get() : nullptr;
    if (achieve != nullptr) {
        achieve->addGold(m_iGold);
    }
    // Flies other than the flour fly bring cakes about once in 25 kills, and then 5 to 15 of them.
    if (m_iFlyType == E_FLY_FLOUR || gameRandom().lrand48() % 25 != 0) {
        return;
    }
    const auto cakes = static_cast<unsigned>(5 + gameRandom().lrand48() % 11);
    player->setCake(player->getCake() + cakes, true);
    if (achieve != nullptr) {
        achieve->addCake(cakes);
    }
    _flyMoney(2);
}

void CFlyBase::_flyMoney(unsigned kind) {
    CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pFightUI != nullptr) {
        core->m_pFightUI->addMoney(kind, getPosition());
    }
}

void CFlyBase::_flyAshes() {
    m_iState = 5;
    setVisible(false);
    stopAllActions();
    _removeUnscUpdate();
    engine::ParticleSystem* ashes = engine::ParticleSystem::create("Particle/ashes.plist");
    if (ashes != nullptr && getParent() != nullptr) {
        ashes->setPositionType(engine::ParticlePositionType::Free);
        ashes->setAutoRemoveOnFinish(true);
        ashes->setScale(getScale());
        ashes->setPosition(getPosition());
        // Added to the parent because the fly itself is hidden, and its children would be hidden
        // with it.
        getParent()->addChild(ashes, 1000);
    }
    runAction(engine::Sequence::create(engine::DelayTime::create(kAshesDelay),
                                       engine::CallFuncN::create(this, callfuncN_selector(CFlyBase::_OnClear))));
}

void CFlyBase::_flyDeadDown(E_DEAD_TYPE dead) {
    stopAllActions();
    _removeUnscUpdate();
    m_iState = 5;
    switch (dead) {
    case E_DEAD_BURNT: SetSpriteDisplayFrame(this, frameName("Fly_Byhit_Burn_%u.png", m_iFlyType)); break;
    case E_DEAD_SKELETON: SetSpriteDisplayFrame(this, frameName("Fly_Byhit_Skeleton_%u.png", m_iFlyType)); break;
    case E_DEAD_POISONED:
        SetSpriteDisplayFrame(this, frameName("Fly_Byhit_%u.png", m_iFlyType));
        setColor(engine::Color3B(128, 255, 0));
        break;
    default: SetSpriteDisplayFrame(this, frameName("Fly_Byhit_%u.png", m_iFlyType)); break;
    }
    // Far enough to end 100 below the field's lower edge. A fly of speed 80 at height 300 drops
    // 400 at 800 a second, so in 0.5 s; the half turn beside it takes 1 s, and the clearing waits
    // for the longer of the two.
    const float drop = getPositionY() + 100.0f;
    // A fly of speed 0 falls as one of speed 1 rather than for ever.
    const auto fallSpeed = static_cast<float>(std::max<std::uint32_t>(m_iSpeed, 1) * 10);
    engine::FiniteTimeAction* fall = engine::Spawn::create(
        engine::RotateBy::create(1.0f, 180.0f),
        engine::EaseIn::create(engine::MoveBy::create(drop / fallSpeed, engine::Point(0.0f, -drop)), 2.0f));
    runAction(engine::Sequence::create(fall, engine::CallFuncN::create(this, callfuncN_selector(CFlyBase::_OnClear))));
}

void CFlyBase::_releaseFly() {
    m_iState = 5;
    stopAllActions();
    _OnClear(this);
}

void CFlyBase::_OnClear(engine::Node* /*node*/) {
    CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->setLimitKillFlyNums(1);
        core->m_pCoreAchieve->addKillNums(m_iFlyType, 1);
    }
    if (core != nullptr && core->m_pFlyLayer != nullptr) {
        core->m_pFlyLayer->countDeadedFly(m_iFlyType, 1);
    }
    // The fly is not taken out of its parent here; it is hidden, stops updating and carries this
    // mark.
    m_bRemove = true;
    setVisible(false);
    _removeUnscUpdate();
}

// --- control operations

void CFlyBase::setFrost(unsigned percent) {
    if (m_bPause) {
        return;
    }
    setColor(kFrostTint);
    // The percentage is the speed that remains, not the part taken away: 40 lets a fly of speed
    // 200 move at 80.
    setSpeedRate(percent);
}

void CFlyBase::removeFrost() {
    setColor(kPlainTint);
    setSpeedRate(100);
}

void CFlyBase::setStick() {
    if (m_iState == 5) {
        return;
    }
    // State 2 has no step in _updateState, so the fly stays put until something like setFlying
    // gives it another state.
    m_iState = 2;
    _clearTimeRunning();
    _setStickAnim();
}

void CFlyBase::setControled(const engine::Point& centre, float seconds, bool on) {
    if (m_bPause) {
        return;
    }
    m_bControled = on;
    if (!on) {
        removeControled();
        return;
    }
    // A held fly is nominally flying, but m_bControled makes _legReady refuse, so the action below
    // alone moves it.
    m_iState = 1;
    _clearTimeRunning();
    m_bFlicking = false;
    stopActionByTag(kControlTag);
    // The pull ends after a second while the turning fills the whole hold. The end of this action
    // does not release the fly; that takes removeControled.
    engine::Action* hold = engine::Spawn::create(
        engine::MoveBy::create(kPullTime, centre - getPosition()),
        engine::Repeat::create(engine::RotateBy::create(kSpinTime, kSpinAngle), spinsOf(seconds)));
    hold->setTag(kControlTag);
    runAction(hold);
}

void CFlyBase::removeControled() {
    m_bFlicking = false;
    m_iFlickCount = 0;
    m_bControled = false;
    setFlying();
}

void CFlyBase::setLightning() {
    // The lightning effect calls this at each of its ticks, so an overlay already in place means
    // there is nothing to do.
    if (m_iState == 5 || m_pLightning != nullptr) {
        return;
    }
    _addLightningOverlay();
    setStick();
}

void CFlyBase::_addLightningOverlay() {
    engine::Sprite* overlay = engine::Sprite::createWithSpriteFrameName(kLightningFrame);
    if (overlay != nullptr) {
        // The unscaled size, because a child's position is scaled along with the fly.
        const engine::Size size = getContentSize();
        overlay->setPosition(size.width / 2.0f, size.height / 2.0f);
        addChild(overlay);
        engine::Animation* animation = engine::AnimationCache::getInstance()->animationByName(kLightningAnimation);
        if (animation != nullptr) {
            overlay->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
        }
        m_pLightning = overlay;
    }
}

void CFlyBase::removeLightning() {
    if (m_pLightning == nullptr) {
        return;
    }
    removeChild(m_pLightning, true);
    m_pLightning = nullptr;
}

void CFlyBase::setFlyPaster(const engine::Point& point) {
    // The offset is drawn once, when the carrying begins, so that the fly keeps its place beside
    // the magnet: a draw of 77 leaves 17 and gives -13.
    if (m_iState != 4) {
        const auto offsetX = static_cast<float>(gameRandom().lrand48() % kPasteSpread - kPasteSpread / 2);
        const auto offsetY = static_cast<float>(gameRandom().lrand48() % kPasteSpread - kPasteSpread / 2);
        m_ptPasteOffset = engine::Point(offsetX, offsetY);
        setLightning();
    }
    m_vtPath.push_back(point + m_ptPasteOffset);
    // Must follow setLightning, which leaves the fly in state 2; _updateCarried would not run from
    // there.
    m_iState = 4;
    _setStickAnim();
}

void CFlyBase::setFlyPasterEnd(E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead) {
    setDirectDeath(dmg, dead);
}

// Kills whatever the hit points and defence, yet goes through the hit sequence, so gold and score
// are paid as for an ordinary kill.
void CFlyBase::setDirectDeath(E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead) {
    m_iHp = 0;
    m_iState = 5;
    m_iDamageType = dmg;
    m_iDeadType = dead;
    _runHitSequence();
}

void CFlyBase::dispelPercentHp(E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, unsigned percent) {
    const std::uint64_t share = std::min(percent, 100u);
    // The share is of the current hit points and ignores defence: 25 percent of 90 is 22, which
    // leaves 68. Rounding down means that less than 100 percent leaves a living fly at least 1.
    m_iHp -= static_cast<std::uint32_t>(share * m_iHp / 100);
    m_iDamageType = dmg;
    m_iDeadType = dead;
    _runHitSequence();
}

// True only when the key was free. Another node under the same key is replaced, and the answer is
// then false although the new node is attached.
bool CFlyBase::addSubjoinNode(unsigned key, engine::Node* node) {
    auto attached = m_mapSubjoin.find(key);
    // Nothing to attach, or the node is attached there already.
    if (node == nullptr || (attached != m_mapSubjoin.end() && attached->second == node)) {
        return false;
    }
    // Has to be read before the removal, which erases the entry and makes the iterator invalid.
    const bool replaced = attached != m_mapSubjoin.end();
    removeSubjoinNode(key);
    m_mapSubjoin[key] = node;
    addChild(node);
    return !replaced;
}

void CFlyBase::removeSubjoinNode(unsigned key) {
    auto attached = m_mapSubjoin.find(key);
    if (attached == m_mapSubjoin.end()) {
        return;
    }
    engine::Node* node = attached->second;
    m_mapSubjoin.erase(attached);
    removeChild(node, true);
}

// --- running effects: their ticks and end rules

void CFlyBase::_skillEffectTimeBegin(st_Effect& effect) {
    // Lightning renews its hold at each tick, four effects do damage, and the others act only when
    // they start or end.
    switch (effect.m_iId) {
    case kLightningEffect:
        if (!m_bPause) {
            m_bControled = true;
            setLightning();
        }
        break;
    case kSwampEffect:
    case kFangsEffect:
    case kFartEffect:
    case kSprayPoisonEffect: _effectDamage(effect); break;
    default: break;
    }
}

void CFlyBase::_effectDamage(const st_Effect& effect) {
    // The amount comes from the effect, the kinds of damage and death from the player's skill of
    // the same id. The hit goes through damaged, so defence counts and a surviving fly stops for
    // the hit pause.
    const st_Skill_Info skill = CPlayer::Instance()->getSkillInfo(effect.m_iId);
    bool killed = false;
    damaged(engine::saturatingCast<unsigned>(effect.m_fValue), static_cast<E_DAMAGE_TYPE>(skill.damageType),
            static_cast<E_DEAD_TYPE>(skill.deadType), killed);
}

void CFlyBase::_skillEffectEnd(unsigned id) {
    switch (id) {
    case kFrostEffect:
        // Frost and spray poison share the slowed speed, so the first of them to end leaves the
        // rate to the other.
        if (!findSkillEffect(kSprayPoisonEffect)) {
            removeFrost();
        }
        break;
    case kSprayPoisonEffect:
        setColor(kPlainTint);
        if (!findSkillEffect(kFrostEffect)) {
            removeFrost();
        }
        break;
    case kSwampEffect:
    case kFangsEffect:
    case kFartEffect: setColor(kPlainTint); break;
    case kLightningEffect: _lightningEnd(); break;
    case kNetEffect:
        if (!findSkillEffect(kVortexEffect)) {
            setFlying();
        }
        break;
    case kSilkEffect:
        // A vortex or a net still holds the fly, and its own end rule will let it go.
        if (!findSkillEffect(kVortexEffect) && !findSkillEffect(kNetEffect)) {
            setFlying();
        }
        break;
    case kVortexEffect: _vortexEnd(); break;
    default: break;
    }
}

void CFlyBase::_lightningEnd() {
    removeLightning();
    // The vortex needs m_bControled as well, so the flag stays set for it. Otherwise a net puts
    // the fly back to sticking, and silk leaves it in the stuck state lightning gave it.
    if (findSkillEffect(kVortexEffect)) {
        return;
    }
    m_bControled = false;
    if (findSkillEffect(kNetEffect)) {
        setStick();
    } else if (!findSkillEffect(kSilkEffect)) {
        setFlying();
    }
}

void CFlyBase::_vortexEnd() {
    removeControled();
    // The vortex takes the net and the silk with it, twine included, so their own end rules do not
    // run later.
    removeSkillEffect(kNetEffect);
    removeSkillEffect(kSilkEffect);
    removeSubjoinNode(kSilkKey);
}

// --- random draws

float CFlyBase::_randFraction() {
    // Scales a draw of 0 to 2147483647 by 2 to the power -31. A float cannot hold the largest
    // draws exactly and rounds them up, so the result can be exactly 1.
    return static_cast<float>(gameRandom().lrand48()) * 0x1p-31f;
}

unsigned CFlyBase::_randCase(unsigned cases) {
    const auto drawn = static_cast<unsigned>(_randFraction() * static_cast<float>(cases));
    // Catches that fraction of 1: with 5 cases it would give 5, one past the last index of the leg
    // tables, and becomes 4.
    return std::min(drawn, cases - 1);
}
