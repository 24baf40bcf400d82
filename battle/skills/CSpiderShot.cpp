#include "battle/skills/CSpiderShot.h"

#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "battle/skills/SpiderWeapons.h"
#include "engine/CallFunc.h"
#include "engine/FadeOut.h"
#include "engine/RefVector.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

// How far from the spider the projectile appears.
constexpr float kStartStep = 100.0f;
// Pixels a second.
constexpr float kSpeed = 560.0f;
constexpr int kStepPriority = 1;
// The landing's fade-out.
constexpr float kFadeTime = 1.0f;

}  // namespace

float CSpiderShot::getPointAngle(const engine::Point& a, const engine::Point& b) {
    return SpiderWeaponAngle(a, b);
}

engine::Point CSpiderShot::GetPointWithCondition1(float step, const engine::Point& from, const engine::Point& to) {
    return SpiderWeaponStep(step, from, to);
}

void CSpiderShot::setDamageRate(unsigned strength) {
    m_iDamage = SpiderWeaponDamage(m_iDamage, strength);
}

void CSpiderShot::start(const engine::Point& from, const engine::Point& to) {
    m_ptTarget = to;
    m_pSprite = _makeSprite();
    if (m_pSprite == nullptr) {
        _removeSelf();
        return;
    }
    addChild(m_pSprite);
    m_pSprite->setPosition(GetPointWithCondition1(kStartStep, from, to));
    m_pSprite->setRotation(_aimRotation(from, to));
    m_iState = 0;
    scheduleUpdateWithPriority(kStepPriority);
}

void CSpiderShot::update(float dt) {
    if (m_iState == 0) {
        _fly(dt);
        return;
    }
    _hit();
}

void CSpiderShot::_removeSelf() {
    runAction(engine::RemoveSelf::create());
}

void CSpiderShot::_fly(float dt) {
    const engine::Point at = m_pSprite->getPosition();
    const float step = kSpeed * dt;
    // A step that would reach or pass the aimed point ends on it, so the shot
    // cannot swing to and fro around a point it never comes near enough.
    const engine::Point next =
        step >= at.distance(m_ptTarget) ? m_ptTarget : GetPointWithCondition1(step, at, m_ptTarget);
    if (next.distance(m_ptTarget) <= static_cast<float>(m_iRadius)) {
        m_iState = 1;
        m_pSprite->runAction(SpiderWeaponAnimationThen(
            _landingAnimation(), {engine::FadeOut::create(kFadeTime),
                                  engine::CallFunc::create(this, callfunc_selector(CSpiderShot::_removeSelf))}));
        return;
    }
    m_pSprite->setPosition(next);
}

void CSpiderShot::_hit() {
    if (CGameCore* core = CGameCore::running(); core != nullptr && core->m_pFlyLayer != nullptr) {
        // A hit fly may reach code that changes the list, so the walk goes over a copy.
        const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
        for (std::size_t i = 0; i < flies.size(); ++i) {
            _hitFly(*flies[i]);
        }
    }
    unscheduleUpdate();
    _afterHit();
}
