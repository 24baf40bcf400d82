/*
 * Sets up the shared pause popup for the cutting scene and connects its two ways out. The
 * constructor gives the base class a filled layout, init passes the two click handlers to
 * _initStop, and both handlers play the click sound and end in _leaveFor, differing only in the
 * scene they ask for.
 */
#include "minigames/cut/CVNGameStop.h"

#include "engine/Create.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "frame/KXAudio.h"
#include "minigames/cut/CVNGameCore.h"

namespace CutGameStop {

namespace {

constexpr unsigned kClickSound = 18;
constexpr unsigned kTitleScheme = 6;

stMiniGameStopLayout cuttingLayout() {
    stMiniGameStopLayout layout;
    layout.fTitleSize = 80.0f;
    layout.nTitleScheme = kTitleScheme;
    layout.ptRestart = {40.0f, 50.0f};
    layout.ptResume = {240.0f, 50.0f};
    layout.ptExit = {440.0f, 50.0f};
    layout.ptMusic = {80.0f, 260.0f};
    layout.ptSound = {400.0f, 260.0f};
    layout.bMusicFirst = false;
    layout.bPressedFrames = false;
    layout.bKillFliesAtBuild = false;
    layout.bFlapping = true;
    return layout;
}

}  // namespace

CVNGameStop::CVNGameStop() : CMiniGameStop(cuttingLayout()) {}

CVNGameStop* CVNGameStop::create() {
    return engine::create(new CVNGameStop());
}

bool CVNGameStop::init() {
    return _initStop(kxlayer_selector(CVNGameStop::OnRestartBtnClicked),
                     kxlayer_selector(CVNGameStop::OnExitBtnClicked));
}

void CVNGameStop::OnRestartBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    // No mode is passed along: the new scene's layer reads it from the game manager when it is
    // built.
    _leaveFor(E_SCENE_CUT_GAME);
}

void CVNGameStop::OnExitBtnClicked(CKXLayer* /*sender*/) {
    PlayAudioEffect(kClickSound, false);
    _leaveFor(E_SCENE_STAGE_SELECT);
}

// The director runs again for the cross-fade, so the run is halted first: no
// tick, wave or end of game may follow while the next scene fades in.
void CVNGameStop::_leaveFor(int scene) {
    _hideLeaving();
    CGameManager* manager = CGameManager::Instance();
    // The cast yields null when the slot holds no cutting layer; the halt is then skipped and the
    // switch still goes ahead.
    if (auto* core = dynamic_cast<CutGameCore::CVNGameCore*>(manager->getSceneLayer(E_SCENE_CUT_GAME))) {
        core->haltRun();
    }
    manager->runScene(scene, E_TRANSITION_CROSS_FADE);
}

}  // namespace CutGameStop
