/*
 * Builds the panel an upgrade popup is made of and keeps its button and price in step with the
 * player's gold while it is shown. _initUpgradePanel has to succeed first, since the other methods
 * use the parts it makes. After that setUpdate starts or ends both the panel's spring and the gold
 * subscription. Each gold message lands in the subclass's OnGoldMsg, which can pass its verdict to
 * _showAffordable.
 */
#include "menus/CUpgradePopup.h"

#include "engine/Sprite.h"
#include "menus/CSkillSelectMain.h"
#include "profile/CPlayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kLevelUpGuide = 5;

}  // namespace

bool CUpgradePopup::_initUpgradePanel(const char* title, const char* currencyFrame, const char* describe,
                                      SEL_KXLayerEvent clicked) {
    if (!_initPanel("CommonBG_1.png")) {
        return false;
    }
    m_pTitle = CKXLabelTTF::create(title, kFont, 42.0f);
    engine::Sprite* plate = engine::Sprite::createWithSpriteFrameName("FontBG.png");
    // Without a frame name an empty sprite is made rather than none, so the null test below still
    // passes.
    m_pCurrencyIcon =
        currencyFrame != nullptr ? engine::Sprite::createWithSpriteFrameName(currencyFrame) : engine::Sprite::create();
    m_pPrice = CKXLabelTTF::create("100", kFont, 36.0f);
    m_pIcon = engine::Sprite::create();
    m_pDescribe = CKXLabelTTF::create(describe, kFont, 25.0f, engine::Size(200.0f, 130.0f),
                                      engine::TextHAlignment::Left, engine::TextVAlignment::Center);
    m_pLvUpBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "LvUp_Normal.png", "LvUp_Selected.png");
    // Every part is made before the first one is attached, so a failure here leaves the panel
    // without any of them.
    if (m_pTitle == nullptr || plate == nullptr || m_pCurrencyIcon == nullptr || m_pPrice == nullptr ||
        m_pIcon == nullptr || m_pDescribe == nullptr || m_pLvUpBtn == nullptr) {
        return false;
    }
    engine::Sprite* panel = getPanel();
    SetKXLabelTTFColor(m_pTitle, 1);
    m_pTitle->setPosition(230.0f, 250.0f);
    panel->addChild(m_pTitle);
    plate->setPosition(150.0f, 50.0f);
    panel->addChild(plate);
    // The icon and the price are children of the plate, so their positions count from the plate's
    // corner, not the panel's.
    m_pCurrencyIcon->setPosition(7.0f, 25.0f);
    plate->addChild(m_pCurrencyIcon);
    SetKXLabelTTFColor(m_pPrice, 1);
    m_pPrice->setPosition(105.0f, 23.0f);
    plate->addChild(m_pPrice);
    m_pIcon->setPosition(110.0f, 140.0f);
    panel->addChild(m_pIcon);
    m_pDescribe->setPosition(300.0f, 165.0f);
    panel->addChild(m_pDescribe);
    m_pLvUpBtn->setPosition(360.0f, 65.0f);
    m_pLvUpBtn->setDelegate(this);
    m_pLvUpBtn->registerEvent(E_EVENT_KXLAYER_CLICK, clicked);
    panel->addChild(m_pLvUpBtn);
    return true;
}

void CUpgradePopup::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    if (!update) {
        _restPanel();
        player->removeMsgFunction(E_PLAYER_MSG_GOLD, this);
        return;
    }
    _springPanel(1.2f, {1.0f, 1.15f, 1.05f, 1.1f});
    // Called once by hand: the popup did not follow the gold while hidden, so its colours may be
    // out of date.
    OnGoldMsg(0);
    player->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &CUpgradePopup::OnGoldMsg);
}

void CUpgradePopup::_showAffordable(bool affordable) {
    m_pLvUpBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

bool CUpgradePopup::onTouchBegan(engine::Touch* touch) {
    // False leaves the touch unclaimed. A touch that closes the popup is claimed with true.
    if (!isReallyVisible(this) || _holdsTouches() || _isOnPanel(touch)) {
        return false;
    }
    setShow(false);
    return true;
}

bool CUpgradePopup::_levelUpGuideRuns() {
    // No running skill loadout means no tutorial, so the answer is false on other screens.
    const CSkillSelectMain* screen = CSkillSelectMain::running();
    return screen != nullptr && screen->getGuideId() == kLevelUpGuide;
}
