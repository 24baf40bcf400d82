#pragma once

#include "menus/CUpgradePopup.h"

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
class CIntensifyTip : public CUpgradePopup {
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
    void OnGoldMsg(unsigned arg) override;
    // Shows the talent 1..3 or pet 1..4; 0 is ignored, and the same target at the
    // level already shown keeps the content.
    void setType(unsigned id);
    // The button: buys the next level and closes.
    void OnIntensifyBtnClicked(CKXLayer* sender);

    unsigned getKind() const { return m_iKind; }
    unsigned getTarget() const { return m_iTarget; }

protected:
    CIntensifyTip() = default;

private:
    using CKXUpdateLayer::init;
    // Fills the popup for the target's current level.
    void _updateInfo();
    // The talent popup holds the touches while the level-up tutorial runs.
    bool _holdsTouches() const override;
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

    unsigned m_iKind = kKindTalent;
    unsigned m_iTarget = 0;
    unsigned m_iLevelShown = 0;
};
