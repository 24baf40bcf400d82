/*
 * Steers a fly from one random target to the next and turns its death by a hit into a flour cloud.
 * A step answers true while the leg goes on, and false once it has called _roamOn for another.
 */
#include "battle/flies/CFlyFlour.h"

#include "battle/CGameCore.h"
#include "battle/events/CEventMg.h"
#include "battle/events/CPowderMg.h"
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

bool CFlyFlour::_moveDispose(float dt) {
    // Whole-number percentage: speed 55 at rate 50 gives 2750 / 100 = 27 px per second.
    const std::uint32_t speed = m_iSpeedRate * m_iSpeed / 100;
    const engine::Point next = GetPointWithCondition1(static_cast<float>(speed) * dt);
    if (InvalidDecided(next)) {
        _setBorderReply();
        _roamOn();
        return false;
    }
    setPosition(next);
    // The reach is the plain m_iSpeed, so slowing the fly does not shrink it.
    if (next.distance(m_ptTarget) >= static_cast<float>(m_iSpeed)) {
        return true;
    }
    _roamOn();
    return false;
}

void CFlyFlour::_randDesignPos() {
    m_ptTarget = _randPointIn(100.0f, 100.0f, 760.0f, 440.0f);
}

bool CFlyFlour::damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) {
    if (!CFlyBase::damaged(damage, dmg, dead, killed)) {
        return false;
    }
    if (m_iHp != 0) {
        return true;
    }
    CGameCore* core = CGameCore::running();
    // The lethal hit still counts when there is no running battle or powder maker; only the cloud
    // is left out.
    if (core != nullptr && core->m_pEventMg != nullptr) {
        if (CPowderMg* maker = core->m_pEventMg->m_pPowderMg.get()) {
            maker->playAction(getPosition());
        }
    }
    engine::log("FlyFlour dead skill ");
    return true;
}
