#pragma once

#include "menus/CUpgradePopup.h"

namespace engine {
class Sprite;
}  // namespace engine

class CKXLayer;

// The level-up popup of the skill loadout: the next level of one skill, its look,
// what it brings and its gold price, and a button that buys it. The button hops
// while the gold covers the price. A touch outside the panel closes the popup,
// except while the screen's level-up tutorial runs, which leads the finger to the
// button. Buying raises the level, adds the score and takes the gold, in that
// order, so the rows redraw before the tip and the achievement judge; too little
// gold opens the shop instead and changes nothing. The popup closes either way.
class CSkillLvUpUI : public CUpgradePopup {
public:
    // A new popup for the skill, autoreleased; null on failure.
    static CSkillLvUpUI* create(unsigned skill);
    // Builds the panel, texts and button and fills them.
    virtual bool init(unsigned skill);
    // Gold changed: the button's hop and the price's colour.
    void OnGoldMsg(unsigned arg) override;
    // Shown: springs open, follows the gold and moves the tutorial on. Hidden: undoes that.
    void setUpdate(bool update) override;
    // Shows another skill, or the same one at a new level; 0 is ignored.
    void setSkillType(unsigned skill);
    // The button: buys the next level.
    void OnLvUpBtnClicked(CKXLayer* sender);

    unsigned getSkill() const { return m_iSkill; }

protected:
    CSkillLvUpUI() = default;

private:
    using CKXUpdateLayer::init;
    // Fills the popup for a skill of level 1 to 5.
    void _updateInfo();
    // The gold price of the level shown.
    unsigned _price() const;
    // No touch closes the popup during the level-up tutorial.
    bool _holdsTouches() const override;

    engine::Sprite* m_pLevelFrame = nullptr;
    unsigned m_iSkill = 0;
    unsigned m_iLevelShown = 0;
};
