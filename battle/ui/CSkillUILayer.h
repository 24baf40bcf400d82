#pragma once

#include "engine/Layer.h"

#include <array>
#include <cstdint>

class CSkillShow;

// The skill bar of the battle HUD: one icon (CSkillShow) per open skill slot that
// holds a skill when the bar is built, tagged 1000 + slot, centred in a row at
// y 70, the first one selected so that its slot is the tool choice. During the
// fight a touch on an icon selects it, tells the HUD to drop a spider choice and
// is taken; any other touch, and every touch outside the fight, goes on to the
// field. The skill managers ask the bar whether the chosen slot's skill may be
// cast and tell it when it was; a slot without an icon cannot cast and ignores
// what it is told.
class CSkillUILayer : public engine::Layer {
public:
    // Skill slots 1 to this.
    static constexpr unsigned kSlots = 5;
    // An icon's tag is this plus its slot.
    static constexpr int kIconTagBase = 1000;

    // A new bar, autoreleased; null on failure.
    static CSkillUILayer* create();

    // Reads the equipped skills, builds and places their icons and selects the
    // first one.
    bool init() override;

    // Takes a fight-time touch on an icon.
    bool onTouchBegan(engine::Touch* touch) override;

    // Whether the tool choice is a slot that holds the skill id and whose icon
    // is ready.
    bool isSkillCanCast(unsigned id) const;
    // The skill of the slot was cast.
    void castSkill(unsigned slot);
    // While some tool is chosen, selects the icon of the slot.
    void setChooseIconTag(unsigned slot);
    // Deselects every icon, which leaves the tool choice at 0.
    void setGiveUpChoose();

    // The icon of the slot, or null.
    CSkillShow* getIcon(unsigned slot) const;
    // The skill id the slot held when the bar was built; 0 for an empty or
    // closed slot or a slot outside 1 to 5.
    std::uint32_t getSkillId(unsigned slot) const;

protected:
    CSkillUILayer() = default;

private:
    // Reads the open slots' skills; the number of filled slots.
    unsigned _readSkillIds();
    // Makes and places the icons of the filled slots.
    bool _addIcons(unsigned filled);

    // Per slot 1 to 5 (index slot - 1) the skill id, 0 for none.
    std::array<std::uint32_t, kSlots> m_iSkillIds{};
};
