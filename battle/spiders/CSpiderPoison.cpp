/*
 * Sets up the shared spider code for the poison kind and lets an attack's end fire while a target
 * is set.
 */
#include "battle/spiders/CSpiderPoison.h"

#include "engine/Create.h"

CSpiderPoison* CSpiderPoison::create() {
    return engine::create(new CSpiderPoison());
}

bool CSpiderPoison::init() {
    return initSpider(E_SPIDER_POISON);
}

bool CSpiderPoison::_firesAtAttackEnd() const {
    return m_pTarget.get() != nullptr;
}
