#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>
#include <vector>

namespace engine {
class ProgressTimer;
class Sprite;
}  // namespace engine

// One icon of the skill bar: the skill equipped in a slot and its readiness, in
// one of three kinds taken from the skill record's show type. Kind 2 shows a
// fixed count and is always ready; kind 4 shows the charges that are ready, each
// used charge coming back on its own after the record's recharge time, counted
// by frame time; every other kind sweeps a cooldown mask after a cast and is
// ready again after exactly the record's cooldown in whole 0.1-s ticks. A
// selected icon is larger and has a ring turning under it; selecting an icon
// makes its slot the battle's tool choice. The cooldown and the charges run on
// the scheduler, so only a paused director stops them.
class CSkillShow : public engine::Layer {
public:
    // The show types of the skill record that are not cooldowns.
    static constexpr int kKindFixed = 2;
    static constexpr int kKindCharges = 4;

    // A new icon for the skill of the slot 1 to 5, autoreleased; null on failure.
    static CSkillShow* create(unsigned slot);

    ~CSkillShow() override;

    // Reads the slot's skill record and builds the icon, its mask or count tab,
    // and its ring.
    virtual bool init(unsigned slot);
    // Kind 4: the recharging charges lose the frame's time.
    void update(float dt) override;

    // Whether the skill may be cast now.
    bool isCanUse() const;
    // The skill was cast: kind 4 uses the first ready charge, the cooldown kinds
    // start their cooldown, kind 2 changes nothing.
    void castSkill();
    // Selects the icon (its slot becomes the tool choice, the ring turns) or
    // deselects it (the tool choice is left at 0).
    void setIconSelected(bool selected);
    // A touch at the location, in the world: when it lies on the icon, the
    // current icon (null when none) is deselected unless it is this slot's, this
    // icon is selected, and the answer is true.
    bool skillShowTouchBegan(const engine::Point& location, CSkillShow* current);

    // The skill slot 1 to 5.
    std::uint32_t m_iIndex = 0;
    // The icon kind, the record's show type.
    int m_iShowType = 1;
    std::uint32_t m_iSkillId = 0;
    // The record's count (kinds 2 and 4).
    std::uint32_t m_iCount = 0;
    // The cooldown in ticks of 0.1 s (cooldown kinds only; 0 otherwise).
    std::uint32_t m_iCdTicks = 0;
    // Seconds one used charge takes to come back (kind 4).
    float m_fChargeTime = 0.0f;
    // Per charge the recharge time left in seconds; 0 is a ready charge (kind 4).
    std::vector<float> m_vChargeLeft;
    engine::Sprite* m_pIcon = nullptr;
    // The cooldown mask over the icon; null for kinds 2 and 4.
    engine::ProgressTimer* m_pCdMask = nullptr;
    // The count tab, a child of the icon; null for the cooldown kinds.
    engine::Sprite* m_pLvTab = nullptr;
    engine::Sprite* m_pSelectedRing = nullptr;

protected:
    CSkillShow() = default;

private:
    using engine::Layer::init;

    // Copies what the icon needs of the slot's skill record.
    void _readRecord();
    // Whether the icon's kind shows a count tab rather than a cooldown mask.
    bool _hasCountTab() const;
    // The count tab and its label on the icon.
    bool _addCountTab();
    // The radial cooldown mask over the icon.
    bool _addCdMask();
    // The ring under the icon, hidden.
    bool _addSelectedRing();
    // The icon, and the mask if any, at the scale of a selected or plain icon.
    void _applyScale(float scale);
    // One tick of the running cooldown.
    void _OnCdTick(float dt);
    // Kind 4: the label shows the ready charges.
    void _refreshLabel();
    // The number of ready charges.
    unsigned _readyCharges() const;

    // Ticks of the running cooldown still to go.
    std::uint32_t m_iCdLeft = 0;
};
