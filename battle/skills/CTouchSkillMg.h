#pragma once

#include "battle/skills/CSkillEffect.h"
#include "engine/Geometry.h"
#include "engine/RefVector.h"
#include "widgets/CKXUpdateLayer.h"

namespace engine {
class Touch;
}

// The base of the managers of the touch-cast skills (ids 1 to 8): a full-screen
// layer at the origin of the battle layer whose touch handler (targeted, priority
// 1, swallowing) is on from its initialisation. A field touch reaches the
// manager's cast only through the gate: the skill slot of the battle's tool
// choice holds this manager's skill and the skill bar lets that skill be cast, so
// of all the managers at most one casts for a touch, and none while an item or a
// spider is the tool. The cast (_castAt) gets the slot and the touch in the
// manager's space and answers whether the touch is taken; the helpers below are
// its common steps. The live effects are children of the manager and entries of
// m_pEffectArray in the order they were made; _purgeEffects removes the finished
// ones, run by each manager when its skill needs it.
class CTouchSkillMg : public CKXUpdateLayer {
public:
    ~CTouchSkillMg() override;

    // Initialises the layer and turns its touch handler on.
    bool init() override;
    // The gate, then the cast; false (the touch passes on) when the gate refuses.
    bool onTouchBegan(engine::Touch* touch) override;

    // The skill this manager casts.
    unsigned getSkillId() const { return m_iSkillId; }
    // The skill slot of the tool choice while a touch would cast this skill now; 0
    // while the tool is another skill, an item or a spider, or the skill's icon
    // refuses (cooling down, no charge left), and when no battle or skill bar runs.
    unsigned getCastSlot() const;

    // The live effects, oldest first.
    engine::RefVector<CSkillEffect> m_pEffectArray;

protected:
    explicit CTouchSkillMg(unsigned skillId);

    // A touch passed the gate for the slot; point is in the manager's space.
    // Answers whether the touch is taken.
    virtual bool _castAt(unsigned slot, const engine::Point& point) = 0;

    // Plays the skill's sound once.
    void _playSound() const;
    // Tells the skill bar that the slot's skill was cast (cooldown or charge).
    void _castSkill(unsigned slot) const;
    // Adds the effect as a child at the z order and appends it to the list.
    void _addEffect(CSkillEffect* effect, int z);
    // Removes every finished effect from the manager (with cleanup) and the list.
    void _purgeEffects();

private:
    unsigned m_iSkillId;
};
