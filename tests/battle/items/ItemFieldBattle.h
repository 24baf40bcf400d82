#pragma once

#include "../skills/SkillBattle.h"

#include "battle/CCheese.h"
#include "battle/CCheeseLayer.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CItemShow.h"
#include "data/st_Cheese_DB.h"
#include "engine/Sprite.h"
#include "engine/testing/Input.h"
#include "engine/testing/Lookup.h"

#include <vector>

// The fixture of the field items' tests in a running fight: the item equipped
// with a stock of five and a full kept charge, every tutorial seen, the test's
// own cakes and no fly but the test's own.
namespace battle_test {

class ItemFieldBattle : public SkillBattle {
protected:
    // One cake far off in the top right corner, away from every test's flies.
    static inline const std::vector<st_Cheese_DB> kFarCake = {st_Cheese_DB(300, {880.0f, 560.0f}, 0.67f, {})};

    // The profile of a fight with the item equipped, charged and in stock.
    static void equipItem(CPlayer& player, unsigned item) {
        seenEveryTutorial(player);
        player.setEquipItem(item, false);
        player.setItemUseNums(item, 5, false);
        player.setItemSaveProgress(item, 100000, false);
    }

    // Starts the fight with the item and the cakes; the extra profile runs after
    // the item is equipped. False when the fight does not start.
    static bool startWithItem(unsigned item, const std::vector<st_Cheese_DB>& cakes = kFarCake,
                              const std::function<void(CPlayer&)>& extra = nullptr) {
        CGameCore* core = fightBattle({.stage = 3, .profile = [item, extra](CPlayer& player) {
                                           equipItem(player, item);
                                           if (extra) {
                                               extra(player);
                                           }
                                       }});
        if (core == nullptr || button() == nullptr) {
            return false;
        }
        core->m_pFlyLayer->m_vFlyGroups.clear();
        core->m_pFlyLayer->m_iFlyTotal = 1000;
        core->m_pCheeseLayer->setCheeseInfo(cakes);
        core->m_pCheeseLayer->initCheese();
        return core->m_pFlyLayer->m_pFlyArray.empty();
    }

    static CItemShow* button() { return battle()->m_pFightUI->m_pItemShow; }
    // The player taps the item button.
    static void tapButton() { engine::testing::tap(engine::testing::worldCentre(button()->m_pItemIcon)); }
    static CCheese* cake(std::size_t i) { return battle()->m_pCheeseLayer->m_pCheeseArray[i]; }
};

}  // namespace battle_test
