#pragma once

#include "menus/CPanelPopup.h"

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

class CKXJumpButton;
class CKXLabelTTF;
class CKXLayer;

// The upgrade popup: the next level of one talent (kind 0, bought with gold, on
// the skill loadout) or of one pet (kind 1, bought with cakes, on the item
// loadout), with its name, picture, what the level brings and its price. The
// screen fills it with setType and opens it with setShow(true). One tap on its
// button buys one level and closes the popup, whether the purchase went through
// or the shop opened for lack of money; at the top level (55, and for a pet its
// own maximum, or a pet not bought) the button does nothing. A touch outside the
// panel closes the popup; a touch on the panel beside the button does nothing.
// On the skill loadout, while its level-up tutorial runs, the talent popup takes
// no touch at all.
class CIntensifyTip : public CPanelPopup {
public:
    static constexpr unsigned kKindTalent = 0;
    static constexpr unsigned kKindPet = 1;
    // The highest level of every talent and pet.
    static constexpr unsigned kTopLevel = 55;

    // A new popup of the kind, hidden content until setType; autoreleased, null on failure.
    static CIntensifyTip* create(unsigned kind);
    // Builds the panel, its texts and the button.
    virtual bool init(unsigned kind);
    // Gold changed: the button's hop and the price's colour.
    virtual void OnGoldMsg(unsigned arg);
    // Shown: springs open and follows the gold. Hidden: rests and stops following.
    void setUpdate(bool update) override;
    // Closes on a touch outside the panel.
    bool onTouchBegan(engine::Touch* touch) override;
    // Shows the talent 1..3 or pet 1..4; 0 is ignored, and the same target at the
    // level already shown keeps the content.
    void setType(unsigned id);
    // The button: buys the next level and closes.
    void OnIntensifyBtnClicked(CKXLayer* sender);

    unsigned getKind() const { return m_iKind; }
    unsigned getTarget() const { return m_iTarget; }
    CKXJumpButton* getLvUpButton() const { return m_pLvUpBtn; }
    CKXLabelTTF* getPrice() const { return m_pPrice; }
    CKXLabelTTF* getTitle() const { return m_pTitle; }
    CKXLabelTTF* getDescribe() const { return m_pDescribe; }

protected:
    CIntensifyTip() = default;

private:
    using CKXUpdateLayer::init;
    // Fills the popup for the target's current level.
    void _updateInfo();
    // The springing open of the panel.
    void _actionLvUpBG();
    // The target's level in the profile.
    unsigned _level() const;
    // The price of the level after the current one.
    unsigned _price() const;
    // The money the price is paid in.
    unsigned _funds() const;
    // Whether the target can take another level.
    bool _canUpgrade() const;
    // Pays and raises the level; the shop opens when the money is short.
    void _buyTalentLevel(unsigned level);
    void _buyPetLevel(unsigned level);

    CKXJumpButton* m_pLvUpBtn = nullptr;
    CKXLabelTTF* m_pTitle = nullptr;
    CKXLabelTTF* m_pDescribe = nullptr;
    CKXLabelTTF* m_pPrice = nullptr;
    engine::Sprite* m_pIcon = nullptr;
    engine::Sprite* m_pCurrencyIcon = nullptr;
    unsigned m_iKind = kKindTalent;
    unsigned m_iTarget = 0;
    unsigned m_iLevelShown = 0;
};
