/*
 * Builds the frame around a loadout screen and makes its slot bar catch touches. All children are
 * created before the first is added, then each goes in under a fixed tag. The slot bar is later
 * looked up by that tag, both to receive its picture and to test touches, so the tag must stay on
 * that sprite.
 */
#include "menus/CBattleReadyBG.h"

#include "engine/Create.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "widgets/CKXButton.h"
#include "widgets/KXCommon.h"

namespace {

const engine::Point kFrontPlace(480.0f, 320.0f);
const engine::Point kSlotBarPlace(480.0f, 72.0f);
const engine::Point kBackPlace(105.0f, 60.0f);
const engine::Point kNextPlace(855.0f, 60.0f);

}  // namespace

CBattleReadyBG* CBattleReadyBG::create(E_SCENE_STATE scene) {
    return engine::create(new CBattleReadyBG(), scene);
}

bool CBattleReadyBG::init(E_SCENE_STATE scene) {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    engine::Sprite* front = engine::Sprite::createWithSpriteFrameName("SkillSelect_FrontBG.png");
    engine::Sprite* slotBar = engine::Sprite::create();
    CKXButton* back = CKXButton::createWithSpriteFrameName("OK.png");
    CKXButton* next = CKXButton::createWithSpriteFrameName("OK.png");
    CKXButton* shop = CKXButton::createWithSpriteFrameName("ShopBtn.png");
    if (front == nullptr || slotBar == nullptr || back == nullptr || next == nullptr || shop == nullptr) {
        return false;
    }
    front->setPosition(kFrontPlace);
    addChild(front, 0, kTagFrontBG);
    slotBar->setPosition(kSlotBarPlace);
    addChild(slotBar, 0, kTagSlotBG);
    back->setPosition(kBackPlace);
    addChild(back, 0, kTagBackButton);
    next->setPosition(kNextPlace);
    addChild(next, 0, kTagNextButton);
    const engine::Size shopSize = shop->getButtonSize();
    // Leaves a gap of 2 to the left and top edges of the 640-high screen: a button of 100 by 60
    // would have its centre at (52, 608).
    shop->setPosition(shopSize.width / 2.0f + 2.0f, 640.0f - shopSize.height / 2.0f - 2.0f);
    addChild(shop, 0, kTagShopButton);
    m_eScene = scene;
    // Needs both the stored scene and the added slot bar, which has no picture until this call.
    _initState();
    setStateEnabled(true);
    return true;
}

void CBattleReadyBG::_initState() {
    auto* slotBar = static_cast<engine::Sprite*>(getChildByTag(kTagSlotBG));
    SetSpriteDisplayFrame(slotBar, m_eScene == E_SCENE_SKILL_SELECT ? "SkillSlotBG.png" : "ItemSlotBG.png");
}

bool CBattleReadyBG::onTouchBegan(engine::Touch* touch) {
    if (!isReallyVisible(this)) {
        return false;
    }
    const engine::Node* slotBar = getChildByTag(kTagSlotBG);
    // The bar's box is measured in this layer's space, so the touch is converted to the same space
    // first.
    return slotBar->getBoundingBox().containsPoint(convertTouchToNodeSpace(touch));
}
