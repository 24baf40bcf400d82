#pragma once

#include "SkillBattle.h"

#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"

// The fixture of a skill's tests in a running fight of stage 3, which has no lines
// before the fight and no tutorial of its own: burn in slot 1, the skill at level 1
// in slot 2 and picked on the skill bar, every tutorial seen, and no fly but the
// test's own.
namespace battle_test {

class SecondSlotSkill : public SkillBattle {
protected:
    static constexpr unsigned kStage = 3;
    static constexpr unsigned kSlot = 2;

    // Starts the fight, in the endless mode if asked, with the skill picked. False
    // when the fight does not start or the skill is not picked.
    static bool startWith(unsigned skill, bool endless = false) {
        const auto profile = [skill](CPlayer& player) {
            seenEveryTutorial(player);
            player.setSkillSlots(2, false);
            player.setSkillLvUp(skill, 1, false);
            player.setEquipSkill(kSlot, skill, false);
        };
        if (fightBattle({.stage = kStage, .endless = endless, .profile = profile}) == nullptr) {
            return false;
        }
        engine::testing::tap(
            engine::testing::worldCentre(battle()->m_pFightUI->m_pSkillUILayer->getIcon(kSlot)->m_pIcon));
        replaceGroups(battle()->m_pFlyLayer, {});
        return battle()->m_iToolChoice == kSlot;
    }
};

}  // namespace battle_test
