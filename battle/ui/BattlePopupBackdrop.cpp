/*
 * Makes both layers before adding either, so a failure leaves the popup unchanged; the dimming
 * layer goes in after the shield.
 */
#include "battle/ui/BattlePopupBackdrop.h"

#include "engine/LayerColor.h"
#include "widgets/CKXLayer.h"

bool addPopupBackdrop(engine::Node* popup) {
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192));
    if (shield == nullptr || dim == nullptr) {
        return false;
    }
    shield->setShield(true);
    popup->addChild(shield);
    popup->addChild(dim);
    return true;
}
