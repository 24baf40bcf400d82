/*
 * Flies a team member's fly around a fixed box and passes the damage it takes on to that member.
 * Each update runs the clocks first, then one movement step; a step that leaves the box or ends
 * near the target draws a new target and with it a new leg. A hit lowers the fly's hit points,
 * then the member's, and one that leaves some holds the movement until _OnByHitCall2 sets
 * m_bHitOver again.
 */
#include "battle/flies/CFlyTeam.h"

#include "data/st_Fly_DB.h"
#include "engine/Create.h"
#include "engine/SpriteFrameCache.h"
#include "menus/CGameTeam.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace {

// The box the fly moves in.
constexpr float kLeft = 200.0f;
constexpr float kRight = 760.0f;
constexpr float kBottom = 210.0f;
constexpr float kTop = 600.0f;
// The box its start point and targets are drawn in: higher than the one it
// moves in.
constexpr float kDrawWidth = 560.0f;
constexpr float kDrawHeight = 430.0f;
// The twelfth member's fly borrows the pictures of this type.
constexpr unsigned kTwelfthDrawnAs = E_FLY_ELITE;
constexpr unsigned kTwelfthMember = 12;

// A NaN coordinate fails these comparisons and so counts as outside; testing for "below or above"
// instead would let it through.
bool insideBox(const engine::Point& point) {
    return point.x >= kLeft && point.x <= kRight && point.y >= kBottom && point.y <= kTop;
}

}  // namespace

CFlyTeam* CFlyTeam::create(st_Fly_DB* record) {
    return engine::create(new CFlyTeam(), record);
}

bool CFlyTeam::init(st_Fly_DB* record) {
    if (record == nullptr) {
        return false;
    }
    // m_iFlyType keeps the borrowed type too, which is why _member has to turn it back into 12.
    const unsigned type = record->type == E_FLY_RAGE_NINJA ? kTwelfthDrawnAs : record->type;
    char name[32];
    std::snprintf(name, sizeof name, "Fly_Fly_%u_1_1.png", type);
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(name);
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        return false;
    }
    m_iFlyType = static_cast<E_FLY_TYPE>(type);
    m_iMaxHp = record->hp;
    m_iHp = record->hp;
    m_iBite = record->bite;
    m_iGold = record->gold;
    m_iSpeed = record->speed;
    setScale(record->scale * 0.8f);
    // Must follow setScale, as the bounding box includes the scale; a height of 81 gives a radius
    // of 40.
    m_iRadius = static_cast<std::uint32_t>(getBoundingBox().size.height / 2.0f);
    m_ptTarget = record->target;
    m_iSpeedRate = 100;
    m_iState = 1;
    m_iAnimType = E_FLY_ANIM_FLY_1;
    setPosition(_randStartPos());
    m_ptLastPos = getPosition();
    setVisible(false);
    return true;
}

void CFlyTeam::update(float dt) {
    if (!_guardPosition()) {
        return;
    }
    _DecayTime(dt);
    _updateSkillEffect(dt);
    if (m_bTimeStop || m_iState != 1 || m_bControled || !m_bHitOver || m_bFlicking) {
        return;
    }
    if (m_fLegTime <= 0.0f) {
        _clearTimeRunning();
        setFlying();
    }
    _moveDispose(dt);
}

bool CFlyTeam::damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& /*killed*/) {
    if (m_iState == 5 || m_bPause) {
        return false;
    }
    if (m_iHp > damage) {
        // The cap at 100 keeps the subtraction from wrapping below 0, and the 64-bit product
        // cannot overflow. With 100 hit points, damage 40 and defence 25, 10 is taken off the
        // damage and 70 points remain.
        const std::uint64_t defence = std::min<std::uint32_t>(m_iDefense, 100);
        damage -= static_cast<unsigned>(std::uint64_t{damage} * defence / 100);
        m_iHp -= damage;
        m_bHitOver = false;
    } else {
        m_iHp = 0;
    }
    // The member loses the softened damage when the fly keeps hit points, but the full damage when
    // the hit empties them.
    _hurtMember(damage);
    m_iDamageType = dmg;
    m_iDeadType = dead;
    _runHitSequence();
    return true;
}

unsigned CFlyTeam::_member() const {
    return m_iFlyType == kTwelfthDrawnAs ? kTwelfthMember : m_iFlyType;
}

void CFlyTeam::_hurtMember(unsigned damage) const {
    CGameTeam* team = CGameTeam::running();
    const unsigned member = _member();
    const unsigned stored = CPlayer::Instance()->getProducerHp(member);
    if (team == nullptr || stored == 0) {
        return;
    }
    team->setHp(member, stored > damage ? stored - damage : 0);
}

void CFlyTeam::_OnByHitCall2() {
    m_bHitOver = true;
    _setStrikeReply();
}

bool CFlyTeam::_moveDispose(float dt) {
    // The rate is a percentage and fractions are dropped: speed 55 at rate 50 moves 27 pixels a
    // second.
    const std::uint32_t speed = m_iSpeed * m_iSpeedRate / 100;
    const engine::Point next = GetPointWithCondition1(static_cast<float>(speed) * dt);
    // A step that is not a pair of finite numbers counts as leaving the box.
    if (!insideBox(next)) {
        _setBorderReply();
        _randDesignPos();
        return false;
    }
    setPosition(next);
    // The distance is one second of travel at rate 100, whatever the current rate is.
    if (next.distance(m_ptTarget) < static_cast<float>(m_iSpeed)) {
        _randDesignPos();
        return false;
    }
    return true;
}

void CFlyTeam::_randDesignPos() {
    m_ptTarget = _randStartPos();
    _randDestPosToFly();
}

void CFlyTeam::_setBorderReply() {
    const engine::Point position = getPosition();
    // Works on the current position, not on the refused step: a fly inside stays put, while one
    // that started at y 630 drops to 600.
    setPosition(std::clamp(position.x, kLeft, kRight), std::clamp(position.y, kBottom, kTop));
}

engine::Point CFlyTeam::_randStartPos() {
    const float x = kLeft + kDrawWidth * _randFraction();
    const float y = kBottom + kDrawHeight * _randFraction();
    return engine::Point(x, y);
}
