/*
 * Builds three plates once and picks one of two fixed sets of places by the scene handed to
 * create. While the panel is shown, a currency message from CPlayer runs the matching handler,
 * which reads the balance afresh and rewrites its label. The timer leaves the labels alone and
 * goes through the player's setters instead, so its refresh comes back along the same message
 * path. The handlers and the layout use the plates and labels directly, so init must have
 * succeeded before the panel is shown.
 */
#include "menus/CMoneyShow.h"

#include "engine/Create.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

namespace {

constexpr const char* kFont = "Georgia";
constexpr float kCounterSize = 48.0f;
constexpr unsigned kCounterColors = 1;
constexpr float kRefreshInterval = 1.0f;

// Where a plate holds its icon and its counter.
constexpr engine::Point kIconPoint(20.0f, 25.0f);
// Both points are in the plate's own space, so moving a plate carries its icon and counter along.
constexpr engine::Point kCounterPoint(115.0f, 26.0f);

// The plates' places and the panel's place of one layout.
struct Layout {
    engine::Point gold;
    engine::Point cake;
    engine::Point diamond;
    engine::Point panel;
};
// The stack keeps x at 90 and steps y down by 50 (95, 45, -5); the row keeps y at -5 and steps x
// by 235 and then 230. The last point places the panel itself, and the other three are relative to
// it.
constexpr Layout kStackLayout{{90.0f, 95.0f}, {90.0f, 45.0f}, {90.0f, -5.0f}, {110.0f, 494.0f}};
constexpr Layout kRowLayout{{90.0f, -5.0f}, {325.0f, -5.0f}, {555.0f, -5.0f}, {300.0f, 615.0f}};

}  // namespace

CMoneyShow* CMoneyShow::create(int scene) {
    return engine::create(new CMoneyShow(), scene);
}

bool CMoneyShow::init(int scene) {
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    m_pGoldPlate = _addPlate("Gold.png", m_pGoldLabel);
    m_pCakePlate = _addPlate("Cheese.png", m_pCakeLabel);
    m_pDiamondPlate = _addPlate("Diamond.png", m_pDiamondLabel);
    if (m_pGoldPlate == nullptr || m_pCakePlate == nullptr || m_pDiamondPlate == nullptr) {
        return false;
    }
    // The scene must be stored before _layOut reads it; the field starts as the stage map, so the
    // other order would stack the plates on every screen.
    m_eScene = static_cast<E_SCENE_STATE>(scene);
    _layOut();
    return true;
}

// The label comes back through the reference and the plate as the result. All three parts are
// checked before one is attached, so a failure adds nothing to the panel.
engine::Sprite* CMoneyShow::_addPlate(const char* icon, CKXLabelTTF*& label) {
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("FontBG.png");
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(icon);
    label = CKXLabelTTF::create("0", kFont, kCounterSize);
    if (plate == nullptr || picture == nullptr || label == nullptr) {
        return nullptr;
    }
    picture->setPosition(kIconPoint);
    plate->addChild(picture);
    SetKXLabelTTFColor(label, kCounterColors);
    label->setPosition(kCounterPoint);
    plate->addChild(label);
    addChild(plate);
    return plate;
}

void CMoneyShow::_layOut() {
    const Layout& layout = m_eScene == E_SCENE_STAGE_SELECT ? kStackLayout : kRowLayout;
    m_pGoldPlate->setPosition(layout.gold);
    m_pCakePlate->setPosition(layout.cake);
    m_pDiamondPlate->setPosition(layout.diamond);
    setPosition(layout.panel);
}

void CMoneyShow::OnGoldMsg(unsigned) {
    m_pGoldLabel->setString(ShowOverflowData(CPlayer::Instance()->getGold()));
}

void CMoneyShow::OnCheeseMsg(unsigned) {
    m_pCakeLabel->setString(ShowOverflowData(CPlayer::Instance()->getCake()));
}

void CMoneyShow::OnDiamondMsg(unsigned) {
    m_pDiamondLabel->setString(ShowOverflowData(CPlayer::Instance()->getDiamond()));
}

void CMoneyShow::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    // Mirrors the set-up below: a message registered there has to be removed here, or the profile
    // would go on calling a hidden panel.
    if (!update) {
        player->removeMsgFunction(E_PLAYER_MSG_GOLD, this);
        player->removeMsgFunction(E_PLAYER_MSG_CAKE, this);
        player->removeMsgFunction(E_PLAYER_MSG_DIAMOND, this);
        unschedule(schedule_selector(CMoneyShow::_updateShowInfo));
        return;
    }
    // The handlers ignore their argument, so 0 will do. Calling them first catches up with changes
    // made while the panel was hidden and not subscribed.
    OnGoldMsg(0);
    OnCheeseMsg(0);
    OnDiamondMsg(0);
    player->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &CMoneyShow::OnGoldMsg);
    player->registerMsgFunction(E_PLAYER_MSG_CAKE, this, &CMoneyShow::OnCheeseMsg);
    player->registerMsgFunction(E_PLAYER_MSG_DIAMOND, this, &CMoneyShow::OnDiamondMsg);
    schedule(schedule_selector(CMoneyShow::_updateShowInfo), kRefreshInterval);
}

void CMoneyShow::_updateShowInfo(float) {
    CPlayer* player = CPlayer::Instance();
    // The value just read goes back in, so the balance stays the same. Writing the labels here
    // instead would refresh this panel only and leave other listeners with old numbers.
    player->setGold(player->getGold(), false);
    player->setCake(player->getCake(), false);
    player->setDiamond(player->getDiamond(), false);
}
