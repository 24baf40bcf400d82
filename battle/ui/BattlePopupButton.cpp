/*
 * Makes a button, binds its click to the delegate's handler and adds it to the parent; the caller
 * gets a plain pointer to that child.
 */
#include "battle/ui/BattlePopupButton.h"

#include "widgets/CKXButton.h"

CKXButton* addPopupButton(engine::Node* parent, engine::Ref* delegate, const char* frame, float x, float y,
                          SEL_KXLayerEvent handler) {
    CKXButton* button = CKXButton::createWithSpriteFrameName(frame);
    if (button == nullptr) {
        return nullptr;
    }
    button->setPosition(x, y);
    button->setDelegate(delegate);
    button->registerEvent(E_EVENT_KXLAYER_CLICK, handler);
    parent->addChild(button);
    return button;
}
