/*
 * Fails as soon as the base layer fails, so the backdrop is added only to a working layer.
 */
#include "battle/CDefeatedUI.h"

#include "battle/BattlePopupBackdrop.h"
#include "engine/Create.h"
#include "engine/Log.h"

CDefeatedUI* CDefeatedUI::create() {
    return engine::create(new CDefeatedUI());
}

bool CDefeatedUI::init() {
    engine::log("CDefeatedUI::init");
    return CKXUpdateLayer::init() && addPopupBackdrop(this);
}
