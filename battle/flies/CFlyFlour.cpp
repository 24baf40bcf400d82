#include "battle/flies/CFlyFlour.h"

#include "battle/CEventMg.h"
#include "battle/CGameCore.h"
#include "battle/CPowderMg.h"
#include "engine/Create.h"
#include "engine/Log.h"

#include <cstdint>

CFlyFlour* CFlyFlour::create(st_Fly_DB* record) {
    return engine::create(new CFlyFlour(), record);
}

bool CFlyFlour::init(st_Fly_DB* record) {
    if (!CFlyBase::init(record)) {
        return false;
    }
    m_ptAppear = engine::Point();
    m_ptLastPos = engine::Point();
    return true;
}

void CFlyFlour::update(float dt) {
    if (_defeatedWithoutCake()) {
        return;
    }
    CFlyBase::update(dt);
}

void CFlyFlour::_updateState(float dt) {
    if (m_iState == 1) {
        _updateRoaming(dt);
    } else if (m_iState == 4) {
        _updateCarried();
    }
}

void CFlyFlour::_updateRoaming(float dt) {
    if (m_bControled || m_bFlicking || !m_bHitOver) {
        return;
    }
    if (m_fLegTime <= 0.0f) {
        _clearTimeRunning();
        setFlying();
        if (m_iState != 1) {
            return;
        }
    }
    _moveDispose(dt);
}

bool CFlyFlour::_moveDispose(float dt) {
    const std::uint32_t speed = m_iSpeedRate * m_iSpeed / 100;
    const engine::Point next = GetPointWithCondition1(static_cast<float>(speed) * dt);
    if (InvalidDecided(next)) {
        _setBorderReply();
        _roamOn();
        return false;
    }
    setPosition(next);
    if (next.distance(m_ptTarget) >= static_cast<float>(m_iSpeed)) {
        return true;
    }
    _roamOn();
    return false;
}

void CFlyFlour::_roamOn() {
    _randDesignPos();
    _randDestPosToFly();
}

void CFlyFlour::_randDesignPos() {
    const float x = _randFraction() * 760.0f + 100.0f;
    const float y = _randFraction() * 440.0f + 100.0f;
    m_ptTarget = engine::Point(x, y);
}

bool CFlyFlour::damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) {
    if (!CFlyBase::damaged(damage, dmg, dead, killed)) {
        return false;
    }
    if (m_iHp != 0) {
        return true;
    }
    CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pEventMg != nullptr) {
        if (CPowderMg* maker = core->m_pEventMg->m_pPowderMg.get()) {
            maker->playAction(getPosition());
        }
    }
    engine::log("FlyFlour dead skill ");
    return true;
}
