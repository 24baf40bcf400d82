/*
 * Scales a spider of the big one's kind down to a follower and adds a return state to its
 * movement. Each frame update() steps the current state; a finished roaming step may start an
 * attack, and then samllSpiderToBigSpiderMove() may switch to returning, which
 * samllMoveToMotherNext() ends near the big spider.
 */
#include "battle/spiders/CSpiderSamll.h"

#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "battle/spiders/CSpiderLayer.h"
#include "engine/Create.h"
#include "profile/CPlayer.h"

namespace {

constexpr float kGuardScope = 180.0f;
constexpr unsigned kFollowerStrength = 33;

CSpiderBase* findBigSpider(unsigned kind) {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pSpiderLayer == nullptr) {
        return nullptr;
    }
    return core->m_pSpiderLayer->getSpider(kind);
}

}  // namespace

CSpiderSamll* CSpiderSamll::create(unsigned kind) {
    return engine::create(new CSpiderSamll(), kind);
}

bool CSpiderSamll::init(unsigned kind) {
    if (!initSpider(kind)) {
        return false;
    }
    const st_Spider_DB record = CPlayer::Instance()->getSpiderInfo(kind);
    m_fAttackScope = static_cast<float>(record.castScope) / 3.0f;
    // With a coolDown of 30 and kind 2 this is 3.0 x 1.2 + 0.2 - 1.0 = 2.8 seconds.
    m_fAttackInterval = static_cast<float>(record.coolDown) / 10.0f * 1.2f + static_cast<float>(kind) * 0.1f - 1.0f;
    m_fCooldown = m_fAttackInterval;
    // Halves values that initSpider() has set, so it must come after that call.
    m_fHalfWidth *= 0.5f;
    setScale(getScale() * 0.5f);
    m_fGuardScope = kGuardScope;
    return true;
}

void CSpiderSamll::update(float dt) {
    if (m_pMother.get() == nullptr) {
        m_pMother = findBigSpider(m_iType);
    }
    // A false result skips the whole frame, the cooldown included.
    if (!correctPosGeneratedOfError()) {
        return;
    }
    _countDownCooldown(dt);
    switch (m_iState) {
    case kRoaming:
        if (_moveToNextStep(dt)) {
            if (_isCooledDown()) {
                _OnsetAttack();
            }
            samllSpiderToBigSpiderMove();
        }
        break;
    case kChasing: _chase(dt); break;
    case kReturning:
        if (m_pMother.get() != nullptr) {
            _setSpiderRunAnim();
            samllMoveToMotherNext(dt);
        }
        break;
    default: break;
    }
}

// m_pMother must be set: it is used here without a check, which update() makes before calling.
bool CSpiderSamll::samllMoveToMotherNext(float dt) {
    const engine::Point mother = m_pMother->getPosition();
    const engine::Point next = GetPointWithCondition1(static_cast<float>(m_iSpeed) * dt, getPosition(), mother);
    setRotation(getPointAngle(mother));
    if (_isOutsideField(next)) {
        _posReduction();
        _randDesignPos();
        return false;
    }
    // Measured from the place before the step. The halving is in whole numbers: a speed of 75
    // gives 37.
    if (getPosition().distance(mother) < static_cast<float>(m_iSpeed / 2)) {
        m_iState = kRoaming;
        return false;
    }
    setPosition(next);
    return true;
}

void CSpiderSamll::samllSpiderToBigSpiderMove() {
    const CSpiderBase* mother = m_pMother.get();
    if (mother == nullptr || mother->getPosition().distance(getPosition()) <= m_fGuardScope) {
        return;
    }
    m_ptGuardCentre = mother->m_ptGuardCentre;
    m_iState = kReturning;
}

void CSpiderSamll::startSkill() {
    _fireWeapon(kFollowerStrength);
}

// The target is cleared last, after the check and the shot, whether or not the weapon fired.
void CSpiderSamll::_OnAttAnimEnd(engine::Node* /*node*/, void* /*data*/) {
    _endAttack(kRoaming);
    if (_hasLiveTarget()) {
        startSkill();
    }
    m_pTarget = nullptr;
}
