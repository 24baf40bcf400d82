/*
 * Sets the silk kind on CSpiderBase and loosens its live-target rule to any target still held.
 */
#include "battle/spiders/CSpiderFixed.h"

#include "engine/Create.h"

CSpiderFixed* CSpiderFixed::create() {
    return engine::create(new CSpiderFixed());
}

bool CSpiderFixed::init() {
    return initSpider(E_SPIDER_SILK);
}

bool CSpiderFixed::_firesAtAttackEnd() const {
    return m_pTarget.get() != nullptr;
}
