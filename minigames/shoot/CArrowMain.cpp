#include "minigames/shoot/CArrowMain.h"

#include "engine/Create.h"
#include "engine/LayerColor.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "minigames/shoot/CCorpseManager.h"
#include "widgets/CKXLayer.h"
#include "widgets/KXCommon.h"

namespace CJQ {

namespace {

const engine::Point kBoardPlace(480.0f, 280.0f);
// Touches this far right of the board still count as on it.
constexpr float kRightMargin = 30.0f;

}  // namespace

CArrowMain* CArrowMain::m_pThis = nullptr;

CArrowMain* CArrowMain::create() {
    CArrowMain* shop = engine::create(new CArrowMain());
    if (shop != nullptr) {
        m_pThis = shop;
    }
    return shop;
}

CArrowMain::~CArrowMain() {
    if (m_pThis == this) {
        m_pThis = nullptr;
    }
}

bool CArrowMain::init() {
    engine::log("CArrowMain::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    CKXLayer* shield = CKXLayer::create();
    engine::LayerColor* dim = engine::LayerColor::create(engine::Color4B(0, 0, 0, 192));
    m_pBoard = engine::Sprite::createWithSpriteFrameName("Corpse_Shop_Under.png");
    if (shield == nullptr || dim == nullptr || m_pBoard == nullptr) {
        return false;
    }
    shield->setShield(true);
    addChild(shield);
    addChild(dim);
    m_pBoard->setPosition(kBoardPlace);
    addChild(m_pBoard);
    setVisible(false);
    return true;
}

void CArrowMain::setUpdate(bool update) {
    if (update) {
        setTouchEnabled(true);
    }
}

bool CArrowMain::onTouchBegan(engine::Touch* touch) {
    if (!isReallyVisible(this)) {
        return false;
    }
    const float x = convertTouchToNodeSpace(touch).x;
    const engine::Rect board = m_pBoard->getBoundingBox();
    if (x > board.getMinX() && x < board.getMaxX() + kRightMargin) {
        return false;
    }
    setShow(false);
    if (auto* scene = dynamic_cast<CCorpseManager*>(getParent())) {
        scene->remuseAll();
    }
    return true;
}

}  // namespace CJQ
