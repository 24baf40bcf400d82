/*
 * Sets the gas kind on CSpiderBase and lifts its live-target rule for roaming and chase attacks.
 */
#include "battle/spiders/CSpiderFart.h"

#include "engine/Create.h"

CSpiderFart* CSpiderFart::create() {
    return engine::create(new CSpiderFart());
}

bool CSpiderFart::init() {
    return initSpider(E_SPIDER_GAS);
}

bool CSpiderFart::_firesAtAttackEnd() const {
    return true;
}
