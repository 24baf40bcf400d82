/*
 * Plans a tap on a card of the cutting scene's third mode by comparing sprite tags in the shared
 * g_EmenyVect. The last entry is the sought fly and the entries before it are the cards.
 */
#include "host/PickLine.h"

#include "engine/Sprite.h"
#include "engine/testing/Lookup.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"
#include "minigames/cut/CVNGameCore.h"

namespace {

// How long the line waits for the cards, in seconds.
constexpr double kCapSeconds = 30.0;

// Whether the running cutting scene takes a pick now.
bool picking() {
    CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr || manager->m_iCurrState != E_SCENE_CUT_GAME) {
        return false;
    }
    const auto* game = dynamic_cast<CutGameCore::CVNGameCore*>(manager->getSceneLayer(E_SCENE_CUT_GAME));
    // Two entries are the least that can be played: one card and the sought fly.
    return game != nullptr && game->getMode() == 3 && game->isTouchEnabled() && CutGameCore::g_EmenyVect.size() >= 2;
}

}  // namespace

PickLine::PickLine(bool right) : BattleTouchLine(right ? "pick" : "pick wrong", kCapSeconds), m_bRight(right) {}

std::vector<BattleTouchLine::Frame> PickLine::_plan() const {
    if (!picking()) {
        return {};
    }
    const auto& entries = CutGameCore::g_EmenyVect;
    const engine::Sprite* sought = entries.back().get();
    if (sought == nullptr) {
        return {};
    }
    for (std::size_t i = 0; i + 1 < entries.size(); ++i) {
        const engine::Sprite* card = entries[i].get();
        // With tags 3, 5, 7 and the sought 5 last, "pick" taps the second card and "pick wrong"
        // the first. The loop stops before the last entry, which would otherwise match itself.
        if (card != nullptr && (card->getTag() == sought->getTag()) == m_bRight) {
            return _tapAt(engine::testing::worldCentre(card));
        }
    }
    return {};
}

std::string PickLine::_giveUpReason() const {
    return "no cards within 30 s";
}
