#pragma once

#include "minigames/shoot/st_Corpse_Shop_Items.h"
#include "widgets/CKXUpdateLayer.h"

#include <array>
#include <string>

namespace engine {
class Sprite;
}
class CKXJumpButton;
class CKXLabelTTF;
class CKXLayer;

namespace CJQ {

// One cell of the arrow shop, for shop key 0 to 4. Key 0 shows how many pet
// spider kinds are usable on its four pips and sells nothing. Keys 1 to 4 sell
// one more carry limit of their arrow kind: the level L is that limit in the
// profile (never below the kind's base: 3 for plain silk, 1 for the others), the
// pips light L minus that base (at most five), the price box shows the cake price of level L or,
// without one, its diamond price, and past the item's last level the Buy button
// gives way to the Max mark. A level of 10 or more has no price. Its buttons
// reach the shop through CArrowMain::m_pThis.
class CArrowCeil : public CKXUpdateLayer {
public:
    static constexpr unsigned kPips = 5;

    // A new cell of the key, autoreleased; null on failure.
    static CArrowCeil* create(unsigned key);

    // Builds the cell of the key from its shop row.
    virtual bool init(unsigned key);
    // True refreshes the cell from the profile; false does nothing.
    void setUpdate(bool update) override;

    // Buy: the click sound, then the shop's buy panel for the key.
    void OnBuyClicked(CKXLayer* sender);
    // The question button: the click sound, then the shop's explanation.
    void OnIntroductionClicked(CKXLayer* sender);
    // One upgrade: the carry limit + 1 (stored), the effect and sound, the cell
    // refreshed, the spider reloaded and every arrow kind refilled; nothing past
    // the last level.
    void yesBuy();

    // The cake and diamond prices of level L; 0 past the price tables.
    int cakePrice(unsigned level) const;
    int diamondPrice(unsigned level) const;
    // The carry limit of the cell's arrow kind; a stored one below the kind's base reads as the base.
    unsigned level() const;

    unsigned getKey() const { return m_nKey; }
    const st_Corpse_Shop_Items& getItem() const { return m_stItem; }
    const std::string& getIconFrame() const { return m_strIconFrame; }
    // The lit pips shown.
    unsigned litPips() const;
    CKXJumpButton* getBuyButton() const { return m_pBuyBtn; }
    engine::Sprite* getMaxMark() const { return m_pMaxMark; }
    engine::Sprite* getPriceBox() const { return m_pPriceBox; }
    CKXLabelTTF* getCakeLabel() const { return m_pCakeLabel; }
    CKXLabelTTF* getDiamondLabel() const { return m_pDiamondLabel; }
    engine::Sprite* getCakeIcon() const { return m_pCakeIcon; }
    engine::Sprite* getDiamondIcon() const { return m_pDiamondIcon; }
    engine::Sprite* getEffect() const { return m_pEffect; }

private:
    CArrowCeil() = default;
    using CKXUpdateLayer::init;

    bool _addHead(engine::Sprite* background);
    bool _addButtons(engine::Sprite* background);
    bool _addPips(engine::Sprite* background);
    bool _addPriceBox(engine::Sprite* background);
    // The carry limit the kind starts from.
    unsigned _baseLevel() const;
    void _updateInfo();
    void _updateMoney();
    void _updateOther();
    void _lightPips(unsigned count);
    void _playEffect();

    unsigned m_nKey = 0;
    st_Corpse_Shop_Items m_stItem;
    std::string m_strIconFrame;
    CKXLabelTTF* m_pNameLabel = nullptr;
    CKXLabelTTF* m_pDiamondLabel = nullptr;
    CKXLabelTTF* m_pCakeLabel = nullptr;
    engine::Sprite* m_pPriceBox = nullptr;
    engine::Sprite* m_pEffect = nullptr;
    engine::Sprite* m_pDiamondIcon = nullptr;
    engine::Sprite* m_pCakeIcon = nullptr;
    engine::Sprite* m_pMaxMark = nullptr;
    std::array<engine::Sprite*, kPips> m_apPips{};
    CKXJumpButton* m_pBuyBtn = nullptr;
    // Once no price is left the box stays hidden.
    bool m_bPriceGone = false;
};

}  // namespace CJQ
