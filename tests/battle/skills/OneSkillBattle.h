#pragma once

#include "SkillBattle.h"

#include "battle/CCheeseLayer.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "data/st_Cheese_DB.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"

// The fixture of a skill's tests in a running fight: the skill alone in slot 1 at
// level 1 and picked on the skill bar, every tutorial seen, one cake far off in
// the top right corner, and no fly but the test's own.
namespace battle_test {

class OneSkillBattle : public SkillBattle {
protected:
    // Where the one cake stands, away from every test's flies.
    static constexpr float kCakeX = 880.0f;
    static constexpr float kCakeY = 560.0f;

    // Starts the fight with the skill picked; the setup's profile runs after the
    // skill is equipped. False when the fight does not start.
    static bool startWith(unsigned skill, BattleSetup setup = {.stage = 3}) {
        const auto extra = setup.profile;
        setup.profile = [skill, extra](CPlayer& player) {
            seenEveryTutorial(player);
            player.setSkillSlots(1, false);
            player.setSkillLvUp(skill, 1, false);
            player.setEquipSkill(1, skill, false);
            if (extra) {
                extra(player);
            }
        };
        CGameCore* core = fightBattle(setup);
        if (core == nullptr) {
            return false;
        }
        core->m_pFlyLayer->m_vFlyGroups.clear();
        core->m_pFlyLayer->m_iFlyTotal = 1000;
        core->m_pCheeseLayer->setCheeseInfo({st_Cheese_DB(300, engine::Point(kCakeX, kCakeY), 0.67f, {})});
        core->m_pCheeseLayer->initCheese();
        engine::testing::tap(engine::testing::worldCentre(core->m_pFightUI->m_pSkillUILayer->getIcon(1)->m_pIcon));
        return core->m_iToolChoice == 1 && core->m_pFlyLayer->m_pFlyArray.empty();
    }
};

}  // namespace battle_test
