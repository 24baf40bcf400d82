/*
 * Builds and runs one row of the item list. init makes the pictures once and decides whether the
 * row gets use marks or a charge bar; from then on the profile drives it. setUpdate(true) draws
 * the current state through the message handlers themselves and then registers them, so a later
 * change redraws the part it concerns. Purchases and descriptions are handed to the running
 * loadout screen, while equipping is written straight to the profile, by a tap or by a drag that
 * ends on the slot.
 */
#include "menus/CItemInfoCeil.h"

#include "data/CStaticDB.h"
#include "engine/Create.h"
#include "engine/LabelTTF.h"
#include "engine/Layer.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "menus/CItemSelectMain.h"
#include "profile/CPlayer.h"
#include "profile/E_PLAYER_MSG.h"
#include "widgets/CKXButton.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <string>

namespace {

constexpr const char* kFont = "ArialRoundedMTBold";
constexpr unsigned kClickSound = 18;
// The item paid in diamonds; the others cost gold.
constexpr unsigned kDiamondItem = 12;

std::string numbered(const char* base, unsigned n) {
    return base + std::to_string(n) + ".png";
}

}  // namespace

CItemInfoCeil* CItemInfoCeil::create(unsigned item) {
    return engine::create(new CItemInfoCeil(), item);
}

bool CItemInfoCeil::init(unsigned item) {
    engine::log("CItemInfoCeil::init type is %d", item);
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // Set before the steps below, since _hasStock and _initStaticData look the item up by it.
    m_iItem = item;
    // Items 9 and 11 get the first picture, 10 and 12 the second.
    engine::Sprite* background =
        engine::Sprite::createWithSpriteFrameName(item % 2 == 1 ? "InfoBG_1.png" : "InfoBG_2.png");
    m_pName = CKXLabelTTF::create("ItemName", kFont, 28.0f);
    m_pLockedText = engine::LabelTTF::create("Explain", kFont, 30.0f);
    m_pBuyGroup = engine::Layer::create();
    if (background == nullptr || m_pName == nullptr || m_pLockedText == nullptr || m_pBuyGroup == nullptr) {
        return false;
    }
    addChild(background);
    addChild(m_pName);
    const IconHandlers handlers{
        kxdown_selector(CItemInfoCeil::OnItemBtnKXDown), kxlayer_selector(CItemInfoCeil::OnItemBtnMoved),
        kxlayer_selector(CItemInfoCeil::OnItemBtnUp), kxlayer_selector(CItemInfoCeil::OnItemBtnCancelled),
        kxlayer_selector(CItemInfoCeil::OnItemBtnPointClick)};
    // The buy group has to be filled before the marks or the bar are made: both are added to it,
    // and the bar's setup hides parts of it.
    if (!_initIconAndFlash(handlers) || !_initBuyGroup(background)) {
        return false;
    }
    m_pLockedText->setPosition(270.0f, 50.0f);
    background->addChild(m_pLockedText);
    // Decided once: the row holds either marks or a bar, and the pointers of the other stay null.
    // OnUseItemMsg asks _hasStock again, so the answer must not change during the row's life.
    if (!(_hasStock() ? _initUseMarks() : _initChargeBar())) {
        return false;
    }
    _initStaticData();
    setPosition(kRowX, kRowY);
    return true;
}

bool CItemInfoCeil::_initBuyGroup(engine::Sprite* background) {
    CKXButton* question = CKXButton::createWithSpriteFrameName("Question.png");
    m_pBuyBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "Buy_Normal.png", "Buy_Selected.png");
    m_pPricePlate = engine::Sprite::createWithSpriteFrameName("FontBG_Small.png");
    m_pPrice = CKXLabelTTF::create("100", kFont, 30.0f);
    m_pCurrencyIcon = engine::Sprite::createWithSpriteFrameName("Diamond.png");
    m_pMaxMark = engine::Sprite::createWithSpriteFrameName("Max.png");
    if (question == nullptr || m_pBuyBtn == nullptr || m_pPricePlate == nullptr || m_pPrice == nullptr ||
        m_pCurrencyIcon == nullptr || m_pMaxMark == nullptr) {
        return false;
    }
    background->addChild(m_pBuyGroup);
    question->setPosition(275.0f, 90.0f);
    question->setDelegate(this);
    question->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CItemInfoCeil::OnIntroductionClicked));
    m_pBuyGroup->addChild(question);
    m_pBuyBtn->setPosition(350.0f, 90.0f);
    m_pBuyBtn->setDelegate(this);
    m_pBuyBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CItemInfoCeil::OnBuyClicked));
    m_pBuyGroup->addChild(m_pBuyBtn);
    m_pPricePlate->setPosition(345.0f, 25.0f);
    m_pBuyGroup->addChild(m_pPricePlate);
    SetKXLabelTTFColor(m_pPrice, 1);
    m_pPrice->setPosition(38.0f, 15.0f);
    // The price and its currency are children of the plate: their positions count from it, and
    // hiding the plate hides both.
    m_pPricePlate->addChild(m_pPrice);
    m_pCurrencyIcon->setScale(0.8f);
    m_pCurrencyIcon->setPosition(95.0f, 18.0f);
    m_pPricePlate->addChild(m_pCurrencyIcon);
    m_pMaxMark->setPosition(360.0f, 80.0f);
    m_pMaxMark->setVisible(false);
    m_pBuyGroup->addChild(m_pMaxMark);
    return true;
}

bool CItemInfoCeil::_initUseMarks() {
    for (unsigned i = 0; i < kMaxUses; ++i) {
        engine::Sprite* empty = engine::Sprite::createWithSpriteFrameName("ItemUseNums_None.png");
        engine::Sprite* filled = engine::Sprite::createWithSpriteFrameName("ItemUseNums_OK.png");
        if (empty == nullptr || filled == nullptr) {
            return false;
        }
        // The marks stand 25 apart, at x 160, 185, 210, 235 and 260.
        const float x = 160.0f + 25.0f * static_cast<float>(i);
        empty->setPosition(x, 30.0f);
        m_pBuyGroup->addChild(empty);
        filled->setPosition(x, 29.5f);
        filled->setVisible(false);
        m_pBuyGroup->addChild(filled);
        // Just the filled picture is kept: the empty one stays visible, so showing or hiding the
        // filled one is enough.
        m_pUseMarks[i] = filled;
    }
    return true;
}

bool CItemInfoCeil::_initChargeBar() {
    m_pChargeBar = engine::Sprite::createWithSpriteFrameName("ItemShow_CDMid.png");
    m_pChargeFrame = engine::Sprite::createWithSpriteFrameName("ItemShow_CDFront.png");
    if (m_pChargeBar == nullptr || m_pChargeFrame == nullptr) {
        return false;
    }
    // A charged item has no purchase, and OnUseItemMsg returns early for it, so what is hidden
    // here is not shown again there.
    m_pBuyBtn->setShow(false);
    m_pPricePlate->setVisible(false);
    m_pMaxMark->setVisible(false);
    // Anchored at its left edge, so that setScaleX shortens the bar from the right while the left
    // end stays at x 162.
    m_pChargeBar->setAnchorPoint(engine::Point(0.0f, 0.5f));
    m_pChargeBar->setPosition(162.0f, 30.0f);
    m_pBuyGroup->addChild(m_pChargeBar);
    m_pChargeFrame->setPosition(205.0f, 30.0f);
    m_pBuyGroup->addChild(m_pChargeFrame);
    return true;
}

void CItemInfoCeil::_initStaticData() {
    SetSpriteDisplayFrame(m_pCurrencyIcon, m_iItem == kDiamondItem ? "Diamond.png" : "Gold.png");
    st_Skill_Info record;
    CStaticDB::m_pThis->readSkillInfo(record, m_iItem);
    m_pName->setString(record.name);
    m_pLockedText->setString(record.unlockText);
    m_pPrice->setString(std::to_string(CStaticDB::m_pThis->getItemBuyNeedMoney(m_iItem)));
}

bool CItemInfoCeil::_isOwned() const {
    return CPlayer::Instance()->getSkillLvUp(m_iItem) != 0;
}

bool CItemInfoCeil::_hasStock() const {
    return CPlayer::Instance()->getSkillInfo(m_iItem).count != 0;
}

void CItemInfoCeil::setUpdate(bool update) {
    CPlayer* player = CPlayer::Instance();
    // Has to name the same five messages as the registrations below; one left out would stay
    // subscribed after setUpdate(false).
    const E_PLAYER_MSG messages[] = {E_PLAYER_MSG_SKILL_LEVEL, E_PLAYER_MSG_ITEM_STOCK, E_PLAYER_MSG_DIAMOND,
                                     E_PLAYER_MSG_GOLD, E_PLAYER_MSG_ITEM_BOUGHT_EFFECT};
    if (!update) {
        for (const E_PLAYER_MSG message : messages) {
            player->removeMsgFunction(message, this);
        }
        return;
    }
    // Drawn by direct calls first, because changes made while the row was not subscribed did not
    // reach it. Of the diamond and gold handlers, the item's currency lets at most one act.
    OnSkillLvUpMsg(m_iItem);
    OnUseItemMsg(m_iItem);
    OnDiamondMsg(0);
    OnGoldMsg(0);
    player->registerMsgFunction(E_PLAYER_MSG_SKILL_LEVEL, this, &CItemInfoCeil::OnSkillLvUpMsg);
    player->registerMsgFunction(E_PLAYER_MSG_ITEM_STOCK, this, &CItemInfoCeil::OnUseItemMsg);
    player->registerMsgFunction(E_PLAYER_MSG_DIAMOND, this, &CItemInfoCeil::OnDiamondMsg);
    player->registerMsgFunction(E_PLAYER_MSG_GOLD, this, &CItemInfoCeil::OnGoldMsg);
    player->registerMsgFunction(E_PLAYER_MSG_ITEM_BOUGHT_EFFECT, this, &CItemInfoCeil::OnBuyEffectMsg);
}

void CItemInfoCeil::OnSkillLvUpMsg(unsigned item) {
    if (item != m_iItem) {
        return;
    }
    const bool owned = _isOwned();
    m_pLockedText->setVisible(!owned);
    m_pBuyGroup->setVisible(owned);
    m_pName->setPosition(owned ? engine::Point(-19.0f, 15.0f) : engine::Point(60.0f, 35.0f));
    if (CKXButton* icon = getIcon()) {
        icon->setNormalStateFrameName(numbered(owned ? "Icon_Skill_" : "Icon_Skill_Disabled_", m_iItem).c_str());
    }
}

void CItemInfoCeil::OnUseItemMsg(unsigned item) {
    // While the item is not owned its buy group is hidden, so there is nothing to redraw.
    if (item != m_iItem || !_isOwned()) {
        return;
    }
    const CPlayer* player = CPlayer::Instance();
    if (!_hasStock()) {
        // A kept charge over the full charge, shown empty when the item charges in no time.
        const unsigned full = player->getSkillInfo(m_iItem).coolDown;
        // With 30 kept of a full 120 the bar is drawn at 0.25; the clamp holds a charge above the
        // full one at 1, so the bar does not outgrow its full length.
        const float ratio =
            full == 0 ? 0.0f
                      : std::clamp(static_cast<float>(player->getItemSaveProgress(m_iItem)) / static_cast<float>(full),
                                   0.0f, 1.0f);
        m_pChargeBar->setScaleX(ratio);
        m_pChargeBar->setVisible(true);
        m_pChargeFrame->setVisible(true);
        return;
    }
    const unsigned uses = player->getItemUseNums(m_iItem);
    for (unsigned i = 0; i < kMaxUses; ++i) {
        // With 3 uses the marks 0, 1 and 2 light up, and 3 and 4 stay empty.
        m_pUseMarks[i]->setVisible(i < uses);
    }
    // At five uses the maximum mark replaces the button; below five the button returns.
    const bool full = uses >= kMaxUses;
    m_pMaxMark->setVisible(full);
    m_pBuyBtn->setShow(!full);
}

void CItemInfoCeil::OnGoldMsg(unsigned /*arg*/) {
    // Item 12 is left to OnDiamondMsg: the two handlers split the items by currency, so a price is
    // compared with the purse it is paid from.
    if (m_iItem == kDiamondItem || !_isOwned()) {
        return;
    }
    // An equal amount is enough: with 100 gold and a price of 100 the button hops and the price
    // takes colour 1; with 99 it rests and the price takes colour 2.
    const bool affordable = CPlayer::Instance()->getGold() >= CStaticDB::m_pThis->getItemBuyNeedMoney(m_iItem);
    m_pBuyBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

void CItemInfoCeil::OnDiamondMsg(unsigned /*arg*/) {
    if (m_iItem != kDiamondItem || !_isOwned()) {
        return;
    }
    const bool affordable = CPlayer::Instance()->getDiamond() >= CStaticDB::m_pThis->getItemBuyNeedMoney(m_iItem);
    m_pBuyBtn->setJump(affordable);
    SetKXLabelTTFColor(m_pPrice, affordable ? 1 : 2);
}

void CItemInfoCeil::OnBuyEffectMsg(unsigned item) {
    if (item == m_iItem) {
        _playFlash();
    }
}

void CItemInfoCeil::OnBuyClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CItemSelectMain* screen = CItemSelectMain::running()) {
        // Nothing is paid here: the screen's buy popup takes over, and the row redraws when the
        // profile's messages arrive.
        screen->openBuyTip(CItemSelectMain::kBuyItemUses, m_iItem);
    }
}

void CItemInfoCeil::OnIntroductionClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CItemSelectMain* screen = CItemSelectMain::running()) {
        screen->openItemDescribe(m_iItem);
    }
}

bool CItemInfoCeil::OnItemBtnKXDown(CKXLayer* sender) {
    // For an item not owned the test stops before the icon is lifted, and the press is answered
    // with false.
    return _isOwned() && _liftIcon(sender, numbered("Icon_Skill_", m_iItem));
}

void CItemInfoCeil::OnItemBtnMoved(CKXLayer* sender) {
    _followTouch(sender);
}

void CItemInfoCeil::OnItemBtnUp(CKXLayer* /*sender*/) {
    // Called before the screen is looked up, so the icon goes back even when the drop misses the
    // slot or no loadout runs.
    const engine::Point released = _returnIcon();
    const CItemSelectMain* screen = CItemSelectMain::running();
    if (screen != nullptr && screen->isInItemSlotScope(released)) {
        CPlayer::Instance()->setEquipItem(m_iItem, true);
    }
}

void CItemInfoCeil::OnItemBtnPointClick(CKXLayer* /*sender*/) {
    CPlayer::Instance()->setEquipItem(m_iItem, true);
}

void CItemInfoCeil::OnItemBtnCancelled(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    // The release point is dropped, so a cancelled drag equips nothing.
    _returnIcon();
}
