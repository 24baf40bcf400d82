/*
 * Shows one currency pack and turns a click on its buy button into a purchase event for the host.
 * The four numbers given to init choose everything: the pictures, the two printed numbers and, at
 * the click, the event's name and value. The parts hang on the background sprite, so it is made
 * first. Diamond messages matter only to a pack priced in diamonds, whose button they switch.
 */
#include "menus/CShopResInfo.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "frame/GameEventBridge.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/CKXJumpButton.h"
#include "widgets/CKXLabelTTF.h"

#include <string>

namespace {

constexpr const char* kFont = "Georgia";
constexpr float kAmountSize = 28.0f;
constexpr float kPriceSize = 30.0f;
constexpr unsigned kNumberColors = 1;
constexpr unsigned kClickSound = 18;

// The pictures by currency or price kind (index 1 to 4).
constexpr const char* kPackPictures[] = {nullptr, "Shop_Gold.png", "Shop_Cheese.png", "Shop_Diamond.png"};
constexpr const char* kPricePictures[] = {nullptr, "Gold.png", "Cheese.png", "Diamond.png", "RMB.png"};

// The purchase event of a pack, by the currency it gives and its price in yuan;
// null for any other pack.
const char* purchaseEvent(unsigned currency, unsigned price) {
    struct Pack {
        unsigned currency;
        unsigned price;
        const char* event;
    };
    static constexpr Pack kPacks[] = {
        {CShopResInfo::kDiamonds, 2, "PePayEvent_1"},  {CShopResInfo::kDiamonds, 5, "PePayEvent_2"},
        {CShopResInfo::kDiamonds, 10, "PePayEvent_3"}, {CShopResInfo::kGold, 2, "PePayEvent_4"},
        {CShopResInfo::kGold, 5, "PePayEvent_5"},      {CShopResInfo::kGold, 10, "PePayEvent_6"},
        {CShopResInfo::kCakes, 2, "PePayEvent_7"},     {CShopResInfo::kCakes, 5, "PePayEvent_8"},
        {CShopResInfo::kCakes, 10, "PePayEvent_9"},
    };
    // Currency and price must both match; the price kind and the amount are not looked at. Gold at
    // 5 gives "PePayEvent_5", while gold at 3 gives null, so a new price in the shop table needs a
    // row here before its button can send anything.
    for (const Pack& pack : kPacks) {
        if (pack.currency == currency && pack.price == price) {
            return pack.event;
        }
    }
    return nullptr;
}

}  // namespace

CShopResInfo* CShopResInfo::create(unsigned currency, unsigned priceKind, unsigned amount, unsigned price) {
    return engine::create(new CShopResInfo(), currency, priceKind, amount, price);
}

bool CShopResInfo::init(unsigned currency, unsigned priceKind, unsigned amount, unsigned price) {
    engine::log("CShopResInfo::init");
    if (!CKXUpdateLayer::init()) {
        return false;
    }
    // _initParts reads these fields, so they are stored before it runs.
    m_uCurrency = currency;
    m_uPriceKind = priceKind;
    m_uAmount = amount;
    m_uPrice = price;
    m_pBackground = engine::Sprite::createWithSpriteFrameName("Shop_ResBG.png");
    if (m_pBackground == nullptr) {
        return false;
    }
    addChild(m_pBackground);
    return _initParts();
}

bool CShopResInfo::_initParts() {
    // The range checks keep the index inside the picture tables, whose entry 0 is null. A kind out
    // of range also becomes null, and the cell is then built without that picture.
    const char* pack = m_uCurrency >= kGold && m_uCurrency <= kDiamonds ? kPackPictures[m_uCurrency] : nullptr;
    const char* priceKind = m_uPriceKind >= kGold && m_uPriceKind <= kMoney ? kPricePictures[m_uPriceKind] : nullptr;
    if (!_addPicture(pack, 78.0f, 92.0f) || !_addNumber(m_uAmount, kAmountSize, 80.0f, 30.0f)) {
        return false;
    }
    m_pBuyBtn = CKXJumpButton::createWithSpriteFrameName("JumpBtnBG.png", "Buy_Normal.png", "Buy_Selected.png");
    if (m_pBuyBtn == nullptr) {
        return false;
    }
    m_pBuyBtn->setPosition(200.0f, 95.0f);
    m_pBuyBtn->setDelegate(this);
    m_pBuyBtn->registerEvent(E_EVENT_KXLAYER_CLICK, kxlayer_selector(CShopResInfo::OnBuyClicked));
    m_pBackground->addChild(m_pBuyBtn);
    return _addPicture(priceKind, 240.0f, 34.0f) && _addNumber(m_uPrice, kPriceSize, 200.0f, 30.0f);
}

bool CShopResInfo::_addPicture(const char* frame, float x, float y) {
    // No frame name means nothing to draw and counts as success; a named frame that can't be found
    // fails the whole cell.
    if (frame == nullptr) {
        return true;
    }
    engine::Sprite* picture = engine::Sprite::createWithSpriteFrameName(frame);
    if (picture == nullptr) {
        return false;
    }
    picture->setPosition(x, y);
    m_pBackground->addChild(picture);
    return true;
}

bool CShopResInfo::_addNumber(unsigned value, float size, float x, float y) {
    CKXLabelTTF* label = CKXLabelTTF::create(std::to_string(value), kFont, size);
    if (label == nullptr) {
        return false;
    }
    SetKXLabelTTFColor(label, kNumberColors);
    label->setPosition(x, y);
    m_pBackground->addChild(label);
    return true;
}

void CShopResInfo::setUpdate(bool update) {
    if (!update) {
        CPlayer::Instance()->removeMsgFunction(E_PLAYER_MSG_DIAMOND, this);
        return;
    }
    // Sets the button from the present balance at once; otherwise it would keep its old look until
    // the next diamond message.
    OnDiamondMsg(0);
    CPlayer::Instance()->registerMsgFunction(E_PLAYER_MSG_DIAMOND, this, &CShopResInfo::OnDiamondMsg);
}

void CShopResInfo::OnDiamondMsg(unsigned) {
    // Every cell subscribes, whatever its price kind, and the choice is made here. At a price of
    // 10 diamonds the button jumps with 10 held and stops at 9.
    if (m_uPriceKind != kDiamonds) {
        return;
    }
    m_pBuyBtn->setJump(CPlayer::Instance()->getDiamond() >= m_uPrice);
}

void CShopResInfo::OnBuyClicked(CKXLayer*) {
    PlayAudioEffect(kClickSound, false);
    const char* event = purchaseEvent(m_uCurrency, m_uPrice);
    if (event == nullptr) {
        return;
    }
    // Appending two zeros multiplies the price by 100 without arithmetic: 5 becomes "500". Only
    // prices listed in purchaseEvent get this far. The named string keeps the buffer alive while
    // the bridge is called.
    const std::string value = std::to_string(m_uPrice) + "00";
    gameEventMsg(event, value.c_str());
}
