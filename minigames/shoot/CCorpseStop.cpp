/*
 * Adapts the shared minigame pause popup to the shooting game: a fixed layout goes to the base
 * constructor, and _initStop gets the restart and exit handlers. Each handler plays the click
 * sound, deals with the running field if there is one, and then asks the game manager for a
 * cross-fade to the next scene.
 */
#include "minigames/shoot/CCorpseStop.h"

#include "engine/Create.h"
#include "engine/Director.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "minigames/shoot/CCorpseManager.h"

namespace CJQ {

namespace {

constexpr unsigned kClickSound = 18;

stMiniGameStopLayout shootingLayout() {
    stMiniGameStopLayout layout;
    layout.fTitleSize = 75.0f;
    layout.tTitleColor = engine::Color3B(255, 215, 0);
    layout.ptRestart = {39.0f, 46.0f};
    layout.ptResume = {245.0f, 43.0f};
    layout.ptExit = {443.0f, 46.0f};
    layout.ptMusic = {74.0f, 308.0f};
    layout.ptSound = {420.0f, 308.0f};
    layout.bMusicFirst = true;
    layout.bPressedFrames = true;
    layout.bKillFliesAtBuild = true;
    layout.bFlapping = false;
    return layout;
}

}  // namespace

CCorpseStop::CCorpseStop() : CMiniGameStop(shootingLayout()) {}

CCorpseStop* CCorpseStop::create() {
    return engine::create(new CCorpseStop());
}

bool CCorpseStop::init() {
    return _initStop(kxlayer_selector(CCorpseStop::OnRestartBtnClicked),
                     kxlayer_selector(CCorpseStop::OnExitBtnClicked));
}

void CCorpseStop::OnRestartBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    if (CCorpseManager::m_pThis != nullptr) {
        CCorpseManager::m_pThis->collectSaveDataNoReplay();
    }
    // The transition is driven by the director's clock, so the director has to run again first or
    // the cross-fade would stand still.
    engine::Director::getInstance()->resume();
    CGameManager::Instance()->runScene(E_SCENE_CORPSE_GAME, E_TRANSITION_CROSS_FADE);
}

// The director runs again for the cross-fade; the field stays halted so no
// stage change, autosave or end of run follows on the way out.
void CCorpseStop::OnExitBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    _hideLeaving();
    // pauseAll follows _hideLeaving, so the field is left in its halted state whatever the hiding
    // did to it.
    if (CCorpseManager::m_pThis != nullptr) {
        CCorpseManager::m_pThis->pauseAll();
    }
    CGameManager::Instance()->runScene(E_SCENE_STAGE_SELECT, E_TRANSITION_CROSS_FADE);
}

}  // namespace CJQ
