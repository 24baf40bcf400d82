#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Sprite;
}

class CKXJumpButton;
class CKXLayer;

// One pack cell of the shop: the pack's picture and amount, a hopping Buy button
// and the price with the picture of what it is paid in. Buy only asks the host
// for the purchase: the event follows from the currency the pack gives and its
// price (2, 5 or 10 yuan), its value is the price in fen, and a pack outside
// those sends nothing. The cell credits and deducts nothing; the host's reply
// does that through the bridge. A pack paid in diamonds hops while the profile
// holds its price; every other pack always hops. The cell follows the diamonds
// from the moment it enters the scene, also inside a hidden shop.
class CShopResInfo : public CKXUpdateLayer {
public:
    // What a pack gives and what its price is paid in.
    static constexpr unsigned kGold = 1;
    static constexpr unsigned kCakes = 2;
    static constexpr unsigned kDiamonds = 3;
    static constexpr unsigned kMoney = 4;

    // A new cell, autoreleased; null on failure.
    static CShopResInfo* create(unsigned currency, unsigned priceKind, unsigned amount, unsigned price);

    // Stores the pack and builds the cell.
    virtual bool init(unsigned currency, unsigned priceKind, unsigned amount, unsigned price);
    // Profile message handler: a diamond-priced pack hops while it is affordable.
    virtual void OnDiamondMsg(unsigned arg);
    // Entered or shown: follows the diamonds. Left: stops following them.
    void setUpdate(bool update) override;

    // Click handler of the Buy button.
    void OnBuyClicked(CKXLayer* sender);

    CKXJumpButton* getBuyButton() const { return m_pBuyBtn; }
    unsigned getCurrency() const { return m_uCurrency; }
    unsigned getPriceKind() const { return m_uPriceKind; }
    unsigned getAmount() const { return m_uAmount; }
    unsigned getPrice() const { return m_uPrice; }

protected:
    CShopResInfo() = default;

private:
    // The picture, the amount, the button and the price on the background.
    bool _initParts();
    // Adds a sprite of the frame to the background (nothing for no frame, as for a
    // currency or price kind the shop does not sell); false when the frame is missing.
    bool _addPicture(const char* frame, float x, float y);
    // Adds a number label to the background; false when it cannot be made.
    bool _addNumber(unsigned value, float size, float x, float y);

    // Children, owned by the scene graph.
    CKXJumpButton* m_pBuyBtn = nullptr;
    engine::Sprite* m_pBackground = nullptr;
    unsigned m_uCurrency = kGold;
    unsigned m_uPriceKind = kDiamonds;
    unsigned m_uAmount = 0;
    unsigned m_uPrice = 0;
};
