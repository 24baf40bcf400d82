/*
 * Runs a two-phase cycle as a tagged engine action whose callbacks set m_bHide, the one flag the
 * overridden hits, effects and controls look at. An operation refused while faded never reaches
 * CFlyBase; the others pass through unchanged. Stopping the fly's actions also stops the cycle, so
 * it has to be started again through _setFlyStealthAct, which does nothing while a cycle is there.
 */
#include "battle/flies/CFlyGhost.h"

#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/FadeOut.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"

namespace {

constexpr int kStealthTag = 2;
constexpr float kPhaseTime = 3.0f;
constexpr std::uint8_t kShownOpacity = 255;
constexpr std::uint8_t kFadedOpacity = 80;
constexpr unsigned kSwampEffect = 6;
constexpr float kRiseTime = 5.0f;
const engine::Point kRise(0.0f, 180.0f);

// The effects a faded ghost takes: the swamp, the fangs, the fart and the spray poison.
bool isPoisonEffect(unsigned id) {
    return id == kSwampEffect || id == 13 || id == 14 || id == 15;
}

}  // namespace

CFlyGhost* CFlyGhost::create(st_Fly_DB* record) {
    return engine::create(new CFlyGhost(), record);
}

bool CFlyGhost::init(st_Fly_DB* record) {
    if (!CFlyBase::init(record)) {
        return false;
    }
    _setFlyStealthAct();
    return true;
}

void CFlyGhost::_setFlyStealthAct() {
    if (getActionByTag(kStealthTag) != nullptr) {
        return;
    }
    // One round is show, 3 s, fade, 3 s, so 6 s in all. The show comes first, so a restart also
    // clears a fade left by the stopped cycle.
    engine::Action* cycle = engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create(this, callfunc_selector(CFlyGhost::_OnFlyShow)), engine::DelayTime::create(kPhaseTime),
        engine::CallFunc::create(this, callfunc_selector(CFlyGhost::_OnFlyHide)),
        engine::DelayTime::create(kPhaseTime)));
    cycle->setTag(kStealthTag);
    runAction(cycle);
}

void CFlyGhost::_OnFlyShow() {
    setOpacity(kShownOpacity);
    m_bHide = false;
}

void CFlyGhost::_OnFlyHide() {
    setOpacity(kFadedOpacity);
    m_bHide = true;
    _RemoveSkillEffect();
}

void CFlyGhost::_RemoveSkillEffect() {
    auto swamp = m_mapEffect.find(kSwampEffect);
    if (swamp != m_mapEffect.end()) {
        // The entry is not erased here, only left with no time to run.
        swamp->second.m_fLife = 0.0f;
    }
}

bool CFlyGhost::damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) {
    if (m_bHide && dmg != E_DAMAGE_POISON) {
        // False tells the caller that the hit was refused; killed is left untouched.
        return false;
    }
    return CFlyBase::damaged(damage, dmg, dead, killed);
}

bool CFlyGhost::addSkillEffect(unsigned id, float life, float interval, float value, bool refresh) {
    if (m_bHide && !isPoisonEffect(id)) {
        return false;
    }
    return CFlyBase::addSkillEffect(id, life, interval, value, refresh);
}

void CFlyGhost::setFlick(const engine::Point& from, float distance, float seconds) {
    if (!m_bHide) {
        CFlyBase::setFlick(from, distance, seconds);
    }
}

void CFlyGhost::setControled(const engine::Point& centre, float seconds, bool on) {
    if (!m_bHide) {
        CFlyBase::setControled(centre, seconds, on);
    }
}

void CFlyGhost::setFrost(unsigned percent) {
    if (!m_bHide) {
        CFlyBase::setFrost(percent);
    }
}

void CFlyGhost::OnGameMsgTimeStopDisabled(unsigned value) {
    CFlyBase::OnGameMsgTimeStopDisabled(value);
    // A dead ghost is left out, as the cycle's callbacks would set the opacity while _flyDeadWay
    // is fading it.
    if (m_iState != 5) {
        _setFlyStealthAct();
    }
}

void CFlyGhost::_flyDeadWay() {
    // A ghost can die while faded, so it is put back to full opacity for the rise.
    setOpacity(kShownOpacity);
    // Ends the cycle too, which would otherwise put the opacity back to 255 or 80 during the
    // fade-out.
    stopAllActions();
    setRotation(0.0f);
    _removeUnscUpdate();
    m_iState = 5;
    _setStickAnim();
    // Rise and fade both take 5 s and run side by side, so _OnClear comes only when both are over.
    runAction(engine::Sequence::create(
        engine::Spawn::create(engine::MoveBy::create(kRiseTime, kRise), engine::FadeOut::create(kRiseTime)),
        engine::CallFuncN::create(this, callfuncN_selector(CFlyGhost::_OnClear))));
}
