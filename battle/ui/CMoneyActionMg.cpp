/*
 * Starts money flights as children of one layer; a flight that could not be made is skipped, so a
 * failed addMoney leaves the layer unchanged.
 */
#include "battle/ui/CMoneyActionMg.h"

#include "battle/ui/CMoneyAction.h"
#include "engine/Create.h"
#include "engine/Log.h"

CMoneyActionMg* CMoneyActionMg::create() {
    return engine::create(new CMoneyActionMg());
}

bool CMoneyActionMg::init() {
    engine::log("MoneyAction::init");
    return engine::Layer::init();
}

void CMoneyActionMg::addMoney(unsigned kind, const engine::Point& from) {
    CMoneyAction* flight = CMoneyAction::create(kind, from);
    if (flight != nullptr) {
        addChild(flight, 0);
    }
}
