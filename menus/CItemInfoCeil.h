#pragma once

#include "menus/CLoadoutRow.h"

#include <array>

namespace engine {
class Layer;
class LabelTTF;
class Sprite;
}  // namespace engine

class CKXJumpButton;
class CKXLabelTTF;

// One row of the item list: the item's icon and name, and for an owned item
// either its stock of uses (five marks, the gold price of one more use and a buy
// button that hops while the gold covers it, the maximum mark at five uses) or,
// for a charged item, the charge it kept from the last battle. An item not owned
// shows its grey icon and its unlock text. The icon of an owned item is tapped,
// or dragged onto the item slot, to equip it; the slot's lock is not asked.
class CItemInfoCeil : public CLoadoutRow {
public:
    // The most uses an item holds.
    static constexpr unsigned kMaxUses = 5;

    // A new row for item 9 to 12, autoreleased; null on failure.
    static CItemInfoCeil* create(unsigned item);
    // Builds the row's pictures, texts and buttons and places it in its cell.
    virtual bool init(unsigned item);
    // Profile messages: the item's level, diamonds, gold, the item's uses, the
    // purchase effect. The item handlers act only for the row's own item.
    virtual void OnSkillLvUpMsg(unsigned item);
    virtual void OnDiamondMsg(unsigned arg);
    virtual void OnGoldMsg(unsigned arg);
    virtual void OnUseItemMsg(unsigned item);
    virtual void OnBuyEffectMsg(unsigned item);
    // True redraws and subscribes; false drops the subscriptions.
    void setUpdate(bool update) override;

    // Widget handlers.
    bool OnItemBtnKXDown(CKXLayer* sender);
    void OnItemBtnMoved(CKXLayer* sender);
    void OnItemBtnUp(CKXLayer* sender);
    void OnItemBtnCancelled(CKXLayer* sender);
    void OnItemBtnPointClick(CKXLayer* sender);
    void OnIntroductionClicked(CKXLayer* sender);
    void OnBuyClicked(CKXLayer* sender);

    unsigned getItem() const { return m_iItem; }
    CKXLabelTTF* getName() const { return m_pName; }
    engine::LabelTTF* getLockedText() const { return m_pLockedText; }
    engine::Layer* getBuyGroup() const { return m_pBuyGroup; }
    CKXLabelTTF* getPrice() const { return m_pPrice; }
    engine::Sprite* getCurrencyIcon() const { return m_pCurrencyIcon; }
    engine::Sprite* getUseMark(unsigned index) const { return m_pUseMarks[index]; }
    CKXJumpButton* getBuyButton() const { return m_pBuyBtn; }
    engine::Sprite* getMaxMark() const { return m_pMaxMark; }
    engine::Sprite* getChargeBar() const { return m_pChargeBar; }

protected:
    CItemInfoCeil() = default;

private:
    using CKXUpdateLayer::init;
    // The buy group: question and buy buttons, price plate, maximum mark.
    bool _initBuyGroup(engine::Sprite* background);
    // The five use marks of an item kept in stock.
    bool _initUseMarks();
    // The charge bar of a charged item, which is never bought here.
    bool _initChargeBar();
    // The name, the unlock text, the price and its currency.
    void _initStaticData();
    // Whether the item is owned.
    bool _isOwned() const;
    // Whether the item is kept as a stock of uses (else it is charged).
    bool _hasStock() const;

    unsigned m_iItem = 9;
    CKXLabelTTF* m_pName = nullptr;
    engine::LabelTTF* m_pLockedText = nullptr;
    engine::Layer* m_pBuyGroup = nullptr;
    engine::Sprite* m_pPricePlate = nullptr;
    CKXLabelTTF* m_pPrice = nullptr;
    engine::Sprite* m_pCurrencyIcon = nullptr;
    std::array<engine::Sprite*, kMaxUses> m_pUseMarks{};
    CKXJumpButton* m_pBuyBtn = nullptr;
    engine::Sprite* m_pMaxMark = nullptr;
    engine::Sprite* m_pChargeBar = nullptr;
    engine::Sprite* m_pChargeFrame = nullptr;
};
