/*
 * Takes the presence of a result popup among the shooting scene's children as the sign that a run
 * is over, and prints its figures. Both public methods rest on the same search, and report
 * remembers the popup it printed, so it can be called every frame.
 */
#include "host/ShootSummary.h"

#include "engine/Log.h"
#include "engine/Weak.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseVictoryUI.h"

namespace {

// The result popup of the running shooting scene, or null.
CJQ::CCorpseVictoryUI* shownResult() {
    const CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    if (field == nullptr) {
        return nullptr;
    }
    for (engine::Node* child : field->getChildren()) {
        if (auto* result = dynamic_cast<CJQ::CCorpseVictoryUI*>(child)) {
            return result;
        }
    }
    return nullptr;
}

// One record shared by all calls; it is compared by identity, so a new popup is reported again.
engine::Weak<CJQ::CCorpseVictoryUI>& lastReported() {
    static engine::Weak<CJQ::CCorpseVictoryUI> reported;
    return reported;
}

}  // namespace

bool ShootSummary::isDecided() {
    return shownResult() != nullptr;
}

void ShootSummary::report() {
    CJQ::CCorpseVictoryUI* result = shownResult();
    if (result == nullptr || lastReported().get() == result) {
        return;
    }
    lastReported() = result;
    // m_pThis cannot be null here, since the popup was found among its children.
    const CJQ::stCorpseSaveDB save = CJQ::CCorpseManager::m_pThis->getSaveDB();
    const int stars = result->getStarCount();
    engine::printStdout("minigame 4: stage %d, score %d, best %d, %d %s, +%d cakes",
                        CJQ::CCorpseManager::m_pThis->m_nStage, save.nScore, save.nBestScore, stars,
                        stars == 1 ? "star" : "stars", result->getRewardCakes());
}
