/*
 * Builds the popup in two steps, layer first and backdrop second; if the layer fails, no backdrop
 * is added.
 */
#include "battle/CVictoryUI.h"

#include "battle/BattlePopupBackdrop.h"
#include "engine/Create.h"
#include "engine/Log.h"

CVictoryUI* CVictoryUI::create() {
    return engine::create(new CVictoryUI());
}

bool CVictoryUI::init() {
    engine::log("CVictoyr::init");
    return CKXUpdateLayer::init() && addPopupBackdrop(this);
}
