/*
 * Registers creators for the logo and loading scenes; each lambda builds its screen when called,
 * not while the table is filled.
 */
#include "frame/GameScreens.h"

#include "engine/Layer.h"
#include "frame/CGameLogo.h"
#include "frame/CGameManager.h"
#include "frame/CLoadingBar.h"

void installGameScreens(CGameManager& manager) {
    manager.setSceneCreator(E_SCENE_LOGO, []() -> engine::Layer* { return CGameLogo::create(); });
    manager.setSceneCreator(E_SCENE_LOADING, []() -> engine::Layer* { return CLoadingBar::create(); });
}
