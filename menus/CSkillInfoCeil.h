#pragma once

#include "engine/Weak.h"
#include "widgets/CKXUpdateLayer.h"

#include <array>

namespace engine {
class Layer;
class Sprite;
}  // namespace engine

class CKXIconButton;
class CKXJumpButton;
class CKXLabelTTF;
class CKXLayer;

// One row of the skill loadout's list: the skill's icon, name, level marks, the
// gold price of the next level and a level-up button (hopping while the gold
// covers it), or for a locked skill a grey icon and its unlock text. The icon of
// an unlocked skill is dragged into the skill bar (it flies above the screen while
// dragged, and a picture of it stays in the row) or tapped to go into the first
// empty open slot; the screen keeps a skill in one slot at most. A row's shown
// level only grows.
class CSkillInfoCeil : public CKXUpdateLayer {
public:
    // Where the icon sits in the row.
    static constexpr float kIconX = 150.0f;
    static constexpr float kIconY = 66.0f;

    // A new row for skill 1 to 8, autoreleased; null on failure.
    static CSkillInfoCeil* create(unsigned skill);
    // Builds the row's pictures, texts and buttons.
    virtual bool init(unsigned skill);
    // Profile messages: gold, the level-up effect (the skill), a skill's level.
    virtual void OnGoldMsg(unsigned arg);
    virtual void OnSkliiEffectMsg(unsigned skill);
    virtual void OnSkillLvUpMsg(unsigned skill);
    // True redraws and subscribes; false drops the subscriptions.
    void setUpdate(bool update) override;

    // Widget handlers.
    bool OnSkillIconBtnKXDown(CKXLayer* sender);
    void OnSkillIconBtnMoved(CKXLayer* sender);
    void OnSkillIconBtnUp(CKXLayer* sender);
    void OnSkillIconBtnCancelled(CKXLayer* sender);
    void OnSkillIconBtnPointClick(CKXLayer* sender);
    void OnIntroductionClicked(CKXLayer* sender);
    void OnLvUpBtnClicked(CKXLayer* sender);

    unsigned getSkill() const { return m_iSkill; }
    unsigned getLevelShown() const { return m_iLevelShown; }
    CKXIconButton* getIcon() const { return m_pIcon.get(); }
    CKXJumpButton* getLvUpButton() const { return m_pLvUpBtn; }
    CKXLabelTTF* getPrice() const { return m_pPrice; }
    engine::Sprite* getMaxSign() const { return m_pMaxSign; }
    engine::Layer* getUnlockedPart() const { return m_pUnlockedPart; }
    engine::Sprite* getMark(unsigned index) const { return m_pMarks[index]; }

protected:
    CSkillInfoCeil() = default;

private:
    using CKXUpdateLayer::init;
    // The unlocked part: marks, description and level-up buttons, price and max sign.
    bool _initUnlockedPart();
    // The gold price of the next level of a skill at the level; 0 at the top.
    unsigned _price(unsigned level) const;
    // Moves the dragged icon back into the row.
    void _returnIcon();
    // Equips the dropped skill on the first open slot under the point, minding the tutorials.
    void _dropOnSlot(const engine::Point& worldPoint);

    unsigned m_iSkill = 1;
    unsigned m_iLevelShown = 0;
    // The icon; while dragged it is a child of the screen.
    engine::Weak<CKXIconButton> m_pIcon;
    CKXLabelTTF* m_pName = nullptr;
    CKXLabelTTF* m_pLockedText = nullptr;
    engine::Layer* m_pUnlockedPart = nullptr;
    std::array<engine::Sprite*, 6> m_pMarks{};
    engine::Sprite* m_pPricePlate = nullptr;
    CKXLabelTTF* m_pPrice = nullptr;
    engine::Sprite* m_pMaxSign = nullptr;
    CKXJumpButton* m_pLvUpBtn = nullptr;
    engine::Sprite* m_pSparkle = nullptr;
};
