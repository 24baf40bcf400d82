/*
 * Offers a gold gift on a modal panel and credits it when OK is pressed. init builds the panel
 * from the amount fields and starts the arrow's endless sway. Nothing else happens until
 * OnSureBtnClicked updates the shared CPlayer and hides the popup.
 */
#include "menus/CFirstReward.h"

#include "battle/ui/BattlePopupBackdrop.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXLabelTTF.h"

#include <string>

namespace {

constexpr bool kFlush = true;
constexpr const char* kFont = "ArialRoundedMTBold";
constexpr float kAmountSize = 50.0f;
constexpr unsigned kAmountColors = 1;
constexpr float kAmountX = 550.0f;
// The arrow beside OK sways left and back every second.
constexpr float kArrowSwayTime = 0.5f;
constexpr float kArrowSway = 10.0f;

}  // namespace

CFirstReward* CFirstReward::create() {
    return engine::create(new CFirstReward());
}

bool CFirstReward::init() {
    engine::log("CGetPrice::init");
    // The order matters: the backdrop joins before the panel, so the panel is drawn over it, and a
    // failed step skips those after it.
    return CKXUpdateLayer::init() && addPopupBackdrop(this) && _initPanel();
}

bool CFirstReward::_initPanel() {
    m_pPanel = engine::Sprite::createWithSpriteFrameName("FirstTimeLogIn.png");
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("GetPrice_Arrow.png");
    CKXButton* ok = CKXButton::createWithSpriteFrameName("OK.png");
    if (m_pPanel == nullptr || arrow == nullptr || ok == nullptr) {
        return false;
    }
    m_pPanel->setPosition(480.0f, 320.0f);
    addChild(m_pPanel);
    arrow->setPosition(80.0f, 80.0f);
    m_pPanel->addChild(arrow);
    // The two relative moves cancel out, x going from 80 to 70 and back to 80, so the endless
    // repeat does not drift.
    arrow->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::MoveBy::create(kArrowSwayTime, engine::Point(-kArrowSway, 0.0f)),
                                 engine::MoveBy::create(kArrowSwayTime, engine::Point(kArrowSway, 0.0f)))));
    ok->setPosition(190.0f, 80.0f);
    ok->setDelegate(this);
    ok->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CFirstReward::OnSureBtnClicked));
    m_pPanel->addChild(ok);
    // The labels take their text once, here. Changing m_iGold after init would change what OK pays
    // but not what the panel shows.
    m_pGoldLabel = _addAmount(m_iGold, kAmountX, 220.0f);
    m_pCakeLabel = _addAmount(m_iCake, kAmountX, 150.0f);
    m_pDiamondLabel = _addAmount(m_iDiamond, kAmountX, 80.0f);
    return m_pGoldLabel != nullptr && m_pCakeLabel != nullptr && m_pDiamondLabel != nullptr;
}

// Needs m_pPanel, which becomes the label's parent.
CKXLabelTTF* CFirstReward::_addAmount(unsigned amount, float x, float y) {
    CKXLabelTTF* label = CKXLabelTTF::create(std::to_string(amount), kFont, kAmountSize);
    if (label == nullptr) {
        return nullptr;
    }
    SetKXLabelTTFColor(label, kAmountColors);
    label->setPosition(x, y);
    m_pPanel->addChild(label);
    return label;
}

void CFirstReward::setUpdate(bool /*update*/) {}

// Hidden, the popup and its OK take no further touch, so the reward is taken once.
void CFirstReward::OnSureBtnClicked(CKXLayer* /*sender*/) {
    CPlayer* player = CPlayer::Instance();
    // Adds to the balance held at the moment of the press: 250 gold becomes 1250.
    player->setGold(player->getGold() + m_iGold, kFlush);
    player->setGetPrice(true, kFlush);
    setShow(false);
}
