#pragma once

#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "menus/CSkillSelectMain.h"
#include "menus/CStageSelectMain.h"

// The achievement list lies over the screen that opened it, the stage map or the
// skill loadout, and reaches that screen through the game manager by the current
// scene: the stage map on its own scene, the skill loadout on any other. Runs the
// call on that screen (given by reference); nothing when the screen does not live.
template <class Call>
void forAchievementOpener(Call call) {
    const CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr) {
        return;
    }
    if (manager->m_iCurrState == E_SCENE_STAGE_SELECT) {
        if (CStageSelectMain* map = CStageSelectMain::running()) {
            call(*map);
        }
        return;
    }
    if (CSkillSelectMain* loadout = CSkillSelectMain::running()) {
        call(*loadout);
    }
}
