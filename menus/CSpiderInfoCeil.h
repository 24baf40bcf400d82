#pragma once

#include "menus/CLoadoutRow.h"

#include <array>

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class CKXButton;
class CKXJumpButton;
class CKXLabelTTF;

// One row of the pet list. A locked pet shows its grey icon and the unlock text
// of its attack. An unlocked pet not yet bought offers itself for its diamond
// price with a buy button; a bought pet shows the level-up button with the cake
// price of its next level (the maximum mark at its own top level), its level as
// star, moon and sun pictures, and a button that buys followers, beside the
// number of spiders it brings (itself and its followers). Buttons hop while the
// money covers their price. The icon of a bought pet is tapped to go into the
// first open empty pet slot, or dragged onto an open pet slot; a pet stands in
// one slot at most.
class CSpiderInfoCeil : public CLoadoutRow {
public:
    // Level pictures a row can show.
    static constexpr unsigned kLevelIcons = 7;

    // A new row for pet 1 to 4, autoreleased; null on failure.
    static CSpiderInfoCeil* create(unsigned pet);
    // Builds the row's pictures, texts and buttons and places it in its cell.
    virtual bool init(unsigned pet);
    // Profile messages: the pet's level, unlocking and purchase, cakes, diamonds,
    // the upgrade effect, followers. The pet handlers act only for the row's own pet.
    virtual void OnSpiderIntensifyMsg(unsigned pet);
    virtual void OnSpiderUnlockedMsg(unsigned pet);
    virtual void OnSpiderIsUseMsg(unsigned pet);
    virtual void OnCakeMsg(unsigned arg);
    virtual void OnDiamondMsg(unsigned arg);
    virtual void OnSpiderEffectMsg(unsigned pet);
    virtual void OnSpiderNumMsg(unsigned arg);
    // True starts the follower button's pulse, redraws and subscribes; false drops
    // the subscriptions.
    void setUpdate(bool update) override;

    // Widget handlers.
    bool OnSpiderBtnKXDown(CKXLayer* sender);
    void OnSpiderBtnMoved(CKXLayer* sender);
    void OnSpiderBtnUp(CKXLayer* sender);
    void OnSpiderBtnCancelled(CKXLayer* sender);
    void OnSpiderBtnPointClick(CKXLayer* sender);
    void OnIntroductionClicked(CKXLayer* sender);
    void OnBuySpiderNumClicked(CKXLayer* sender);
    void OnBuyClicked(CKXLayer* sender);
    void OnIntensifyClicked(CKXLayer* sender);

    unsigned getPet() const { return m_iPet; }
    CKXLabelTTF* getName() const { return m_pName; }
    CKXLabelTTF* getLockedText() const { return m_pLockedText; }
    engine::Layer* getPetGroup() const { return m_pPetGroup; }
    CKXJumpButton* getLvUpButton() const { return m_pLvUpBtn; }
    CKXJumpButton* getBuyButton() const { return m_pBuyBtn; }
    CKXButton* getFollowerButton() const { return m_pFollowerBtn; }
    CKXLabelTTF* getFollowerCount() const { return m_pFollowerCount; }
    engine::Sprite* getMaxMark() const { return m_pMaxMark; }
    engine::Sprite* getPricePlate() const { return m_pPricePlate; }
    CKXLabelTTF* getPrice() const { return m_pPrice; }
    engine::Sprite* getCurrencyIcon() const { return m_pCurrencyIcon; }
    engine::Sprite* getLevelIcon(unsigned index) const { return m_pLevelIcons[index]; }

protected:
    CSpiderInfoCeil() = default;

private:
    using CKXUpdateLayer::init;
    // The pet group: level pictures, the buttons, the maximum mark and the price plate.
    bool _initPetGroup(engine::Sprite* background);
    bool _initLevelIcons();
    bool _initButtons();
    bool _initPricePlate();
    // The name and the unlock text.
    void _initStaticData();
    // The follower button's pulse, for ever.
    void _actionSmallSpiderBtn();
    // A bought pet's level-up offer: the price and button below its top level,
    // the maximum mark at it.
    void _showUpgradeOffer();
    // The pet's level and the cakes of the level after it.
    unsigned _level() const;
    unsigned _upgradePrice() const;
    // The diamonds the pet costs.
    unsigned _petPrice() const;
    bool _isBought() const;
    bool _isAtTop() const;

    unsigned m_iPet = 1;
    engine::Sprite* m_pPricePlate = nullptr;
    CKXLabelTTF* m_pName = nullptr;
    CKXLabelTTF* m_pLockedText = nullptr;
    engine::Layer* m_pPetGroup = nullptr;
    CKXJumpButton* m_pLvUpBtn = nullptr;
    CKXJumpButton* m_pBuyBtn = nullptr;
    CKXButton* m_pFollowerBtn = nullptr;
    CKXLabelTTF* m_pFollowerCount = nullptr;
    engine::Sprite* m_pMaxMark = nullptr;
    CKXLabelTTF* m_pPrice = nullptr;
    engine::Sprite* m_pCurrencyIcon = nullptr;
    std::array<engine::Sprite*, kLevelIcons> m_pLevelIcons{};
};
