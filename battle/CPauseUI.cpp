/*
 * Makes the pause popup from the shared update layer and popup backdrop, adding nothing else.
 */
#include "battle/CPauseUI.h"

#include "battle/BattlePopupBackdrop.h"
#include "engine/Create.h"
#include "engine/Log.h"

CPauseUI* CPauseUI::create() {
    return engine::create(new CPauseUI());
}

bool CPauseUI::init() {
    engine::log("CPauseUI::init");
    return CKXUpdateLayer::init() && addPopupBackdrop(this);
}
