#pragma once

#include "menus/CPanelPopup.h"
#include "widgets/CKXLayer.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class CKXJumpButton;
class CKXLabelTTF;

// The base of the loadouts' upgrade popups, which sell the next level of one
// thing: on the panel stand the title, a price plate with the currency's icon and
// the price, the thing's picture, the text of what the level brings and the
// level-up button. Shown, the panel springs open and the popup follows the gold
// (OnGoldMsg); hidden, it rests and stops following. A touch outside the panel
// closes the popup unless the subclass holds the touches for the moment; a touch
// on the panel beside the button does nothing.
class CUpgradePopup : public CPanelPopup {
public:
    // Gold changed: the subclass redraws the button's hop and the price's colour.
    virtual void OnGoldMsg(unsigned arg) = 0;
    void setUpdate(bool update) override;
    bool onTouchBegan(engine::Touch* touch) override;

    CKXJumpButton* getLvUpButton() const { return m_pLvUpBtn; }
    CKXLabelTTF* getPrice() const { return m_pPrice; }
    CKXLabelTTF* getTitle() const { return m_pTitle; }
    CKXLabelTTF* getDescribe() const { return m_pDescribe; }

protected:
    CUpgradePopup() = default;

    // Builds the panel and its parts with the first texts; the button's click goes
    // to the handler. A null currency frame leaves the icon empty for the subclass.
    bool _initUpgradePanel(const char* title, const char* currencyFrame, const char* describe,
                           SEL_KXLayerEvent clicked);
    // The button hops and the price shows in its first colours while the money
    // covers the price; else the button rests and the price turns to the second.
    void _showAffordable(bool affordable);
    // Whether the popup takes no touch at all for now.
    virtual bool _holdsTouches() const = 0;
    // Whether the skill loadout runs its level-up tutorial.
    static bool _levelUpGuideRuns();

    engine::Sprite* getIcon() const { return m_pIcon; }
    engine::Sprite* getCurrencyIcon() const { return m_pCurrencyIcon; }

private:
    CKXJumpButton* m_pLvUpBtn = nullptr;
    CKXLabelTTF* m_pTitle = nullptr;
    CKXLabelTTF* m_pDescribe = nullptr;
    CKXLabelTTF* m_pPrice = nullptr;
    engine::Sprite* m_pIcon = nullptr;
    engine::Sprite* m_pCurrencyIcon = nullptr;
};
