/*
 * Ties the frame's hooks to the concrete screens, dialogs and singletons of the menus, the battle
 * and the mini-games. It hands over functions and builds none of these objects itself; a screen
 * comes into being when its creator is called. A new screen needs its header and its own line
 * here.
 */
#include "game/GameWiring.h"

#include "battle/CGameCore.h"
#include "engine/Layer.h"
#include "frame/CGameHooks.h"
#include "frame/CGameLogo.h"
#include "frame/CLoadingBar.h"
#include "frame/GameFlowEnums.h"
#include "menus/CAchievementMg.h"
#include "menus/CExitTip.h"
#include "menus/CGameTeam.h"
#include "menus/CItemSelectMain.h"
#include "menus/CLoginMain.h"
#include "menus/CShop.h"
#include "menus/CSkillSelectMain.h"
#include "menus/CStageSelectMain.h"
#include "minigames/cut/CVNGameCore.h"
#include "minigames/cut/CVNStaticDB.h"
#include "minigames/shoot/CCorpseManager.h"

void installGameWiring() {
    // Passing the function's address does not touch the instance, so registering a teardown does
    // not create the singleton.
    CGameHooks::addSingletonTeardown(&CAchievementMg::destroyInstance);
    CGameHooks::addSingletonTeardown(&CutStaticDB::CVNStaticDB::destroyInstance);
    // The lambda puts off Instance() as well as init(), so the cut game's data is built when the
    // builder runs, not during the wiring.
    CGameHooks::addStartupDataBuilder([] { CutStaticDB::CVNStaticDB::Instance()->init(); });
    // The stated return type turns the derived pointer into its base class pointer, which gives
    // the shop and the exit dialog creators the same signature.
    CGameHooks::setShopCreator([]() -> CKXUpdateLayer* { return CShop::create(); });
    CGameHooks::setExitDialogCreator([]() -> CKXUpdateLayer* { return CExitTip::create(); });
    CGameHooks::setSceneCreator(E_SCENE_LOGO, []() -> engine::Layer* { return CGameLogo::create(); });
    CGameHooks::setSceneCreator(E_SCENE_LOADING, []() -> engine::Layer* { return CLoadingBar::create(); });
    CGameHooks::setSceneCreator(E_SCENE_LOGIN, []() -> engine::Layer* { return CLoginMain::create(); });
    CGameHooks::setSceneCreator(E_SCENE_TEAM, []() -> engine::Layer* { return CGameTeam::create(); });
    CGameHooks::setSceneCreator(E_SCENE_STAGE_SELECT, []() -> engine::Layer* { return CStageSelectMain::create(); });
    CGameHooks::setSceneCreator(E_SCENE_SKILL_SELECT, []() -> engine::Layer* { return CSkillSelectMain::create(); });
    CGameHooks::setSceneCreator(E_SCENE_ITEM_SELECT, []() -> engine::Layer* { return CItemSelectMain::create(); });
    CGameHooks::setSceneCreator(E_SCENE_GAME, []() -> engine::Layer* { return CGameCore::create(); });
    CGameHooks::setSceneCreator(E_SCENE_CUT_GAME,
                                []() -> engine::Layer* { return CutGameCore::CVNGameCore::create(); });
    CGameHooks::setSceneCreator(E_SCENE_CORPSE_GAME, []() -> engine::Layer* { return CJQ::CCorpseManager::create(); });
}
