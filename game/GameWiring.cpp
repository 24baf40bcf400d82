#include "game/GameWiring.h"

#include "battle/CGameCore.h"
#include "engine/Layer.h"
#include "frame/CGameHooks.h"
#include "frame/CGameLogo.h"
#include "frame/CLoadingBar.h"
#include "frame/GameFlowEnums.h"
#include "menus/CAchievementMg.h"
#include "minigames/shoot/CCorpseManager.h"

void installGameWiring() {
    CGameHooks::addSingletonTeardown(&CAchievementMg::destroyInstance);
    CGameHooks::setSceneCreator(E_SCENE_LOGO, []() -> engine::Layer* { return CGameLogo::create(); });
    CGameHooks::setSceneCreator(E_SCENE_LOADING, []() -> engine::Layer* { return CLoadingBar::create(); });
    CGameHooks::setSceneCreator(E_SCENE_GAME, []() -> engine::Layer* { return CGameCore::create(); });
    CGameHooks::setSceneCreator(E_SCENE_CORPSE_GAME, []() -> engine::Layer* { return CJQ::CCorpseManager::create(); });
}
