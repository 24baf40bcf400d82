/*
 * Prints one result line for each cutting or finding game. Both methods look the running scene up
 * afresh through the game manager, and a weak reference to the game reported last keeps a result
 * that stays on screen from being printed again on each call.
 */
#include "host/CutSummary.h"

#include "data/MiniGameFactors.h"
#include "engine/Log.h"
#include "engine/Weak.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "minigames/cut/CVNGameCore.h"
#include "minigames/cut/CVNVictoryUI.h"
#include "profile/CPlayer.h"

namespace {

// The running cutting scene, or null.
CutGameCore::CVNGameCore* runningGame() {
    CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr || manager->m_iCurrState != E_SCENE_CUT_GAME) {
        return nullptr;
    }
    return dynamic_cast<CutGameCore::CVNGameCore*>(manager->getSceneLayer(E_SCENE_CUT_GAME));
}

// The game whose line was printed last.
engine::Weak<CutGameCore::CVNGameCore>& reported() {
    static engine::Weak<CutGameCore::CVNGameCore> game;
    return game;
}

}  // namespace

bool CutSummary::isShown() {
    const CutGameCore::CVNGameCore* game = runningGame();
    return game != nullptr && game->getVictoryUI() != nullptr && game->getVictoryUI()->isVisible();
}

void CutSummary::report() {
    CutGameCore::CVNGameCore* game = runningGame();
    // isShown comes first: past it, game is known not to be null.
    if (!isShown() || reported().get() == game) {
        return;
    }
    reported() = game;
    const unsigned mode = static_cast<unsigned>(game->getMode());
    // The stored best score carries the mode's factor, so it is divided out in whole numbers: a
    // stored 10460 with a factor of 2 would print as 5230.
    const unsigned best =
        CPlayer::Instance()->getCutFliesScore(mode) / static_cast<unsigned>(minigame_factors::bestScoreFactor(mode));
    const int stars = game->getStars();
    engine::printStdout("minigame %u: score %d, best %u, %s%d %s", mode, game->getScore(), best,
                        game->getVictoryUI()->isRecord() ? "record, " : "", stars, stars == 1 ? "star" : "stars");
}
