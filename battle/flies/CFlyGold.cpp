/*
 * Moves a fly toward a point beyond the left edge and pays the player for the hits it survives. A
 * step ends in one of three ways: the fly moves on, a closed edge starts another leg, or coming
 * near the target calls _removeSelf, which gives no gold. The payment is worked out from the
 * damage passed in, after CFlyBase has taken the hit.
 */
#include "battle/flies/CFlyGold.h"

#include "battle/BattleField.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

constexpr unsigned kSwampEffect = 6;

// Whether a step may take the gold fly to the point: anywhere left of the
// right edge, between the bottom and the top.
bool isOpen(const engine::Point& point) {
    // x has no lower bound, so the finite test is needed to turn away minus infinity.
    return std::isfinite(point.x) && std::isfinite(point.y) && point.x <= kFieldWidth && point.y >= 0.0f &&
           point.y <= kFieldHeight;
}

}  // namespace

CFlyGold* CFlyGold::create(st_Fly_DB* record) {
    return engine::create(new CFlyGold(), record);
}

bool CFlyGold::init(st_Fly_DB* record) {
    if (!CFlyBase::init(record)) {
        return false;
    }
    _randDesignPos();
    return true;
}

void CFlyGold::_randDesignPos() {
    m_ptTarget = engine::Point(-100.0f, _randFraction() * 440.0f + 100.0f);
}

bool CFlyGold::_moveDispose(float dt) {
    const std::uint32_t speed = m_iSpeedRate * m_iSpeed / 100;
    const engine::Point next = GetPointWithCondition1(static_cast<float>(speed) * dt);
    if (!isOpen(next)) {
        _setBorderReply();
        setFlying();
        return false;
    }
    setPosition(next);
    if (next.distance(m_ptTarget) >= static_cast<float>(m_iSpeed)) {
        return true;
    }
    _removeSelf();
    return false;
}

void CFlyGold::_removeSelf() {
    m_iState = 0;
    m_bRemove = true;
    setVisible(false);
    _removeUnscUpdate();
}

bool CFlyGold::damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) {
    // The poison death is tested first, so such a hit never reaches CFlyBase and costs no hit
    // points.
    if (dead == E_DEAD_POISONED || !CFlyBase::damaged(damage, dmg, dead, killed)) {
        return false;
    }
    // m_iMaxHp is the divisor below, so 0 must leave here.
    if (m_iHp == 0 || m_iMaxHp == 0) {
        return true;
    }
    const std::uint64_t defence = std::min<std::uint32_t>(m_iDefense, 100);
    // The cap of 100 keeps the subtraction from going below 0. Damage 50 at defence 20 leaves 40;
    // with bite 30 and maximum 200 that pays 1200 / 200 = 6.
    const std::uint64_t reduced = damage - std::uint64_t{damage} * defence / 100;
    const auto gold = static_cast<unsigned>(reduced * m_iBite / m_iMaxHp);
    // Small hits round down to nothing: 3 times 30 over 200 is 0.
    if (gold != 0) {
        CPlayer* player = CPlayer::Instance();
        player->setGold(player->getGold() + gold, true);
        engine::log("get gold：%u", gold);
    }
    return true;
}

bool CFlyGold::addSkillEffect(unsigned id, float life, float interval, float value, bool refresh) {
    if (id == kSwampEffect) {
        return false;
    }
    return CFlyBase::addSkillEffect(id, life, interval, value, refresh);
}
