/*
 * Maps the game manager's state numbers to screen names and back, and records the screens as they
 * come up. look() is meant to be called repeatedly: a state whose screen is not yet shown is
 * skipped and tried again at the next call.
 */
#include "host/ScreenFlow.h"

#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/Scene.h"
#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"

namespace {

// Indexed by state, so the order must follow the state numbers and there must be kSceneCount + 1
// entries.
const char* const kNames[] = {"none",          "logo",         "loading", "title menu",    "team screen",  "stage map",
                              "skill loadout", "item loadout", "battle",  "cutting games", "shooting game"};

std::int32_t currentState() {
    const CGameManager* manager = CGameManager::existingInstance();
    return manager != nullptr ? manager->m_iCurrState : E_SCENE_NONE;
}

}  // namespace

const char* ScreenFlow::screenName(std::int32_t state) {
    if (state < 0 || state > CGameManager::kSceneCount) {
        return "unknown";
    }
    return kNames[state];
}

std::int32_t ScreenFlow::stateNamed(const std::string& name) {
    for (std::int32_t state = E_SCENE_LOGO; state <= CGameManager::kSceneCount; ++state) {
        if (name == kNames[state]) {
            return state;
        }
    }
    return E_SCENE_NONE;
}

std::string ScreenFlow::names() {
    std::string all;
    for (std::int32_t state = E_SCENE_LOGO; state <= CGameManager::kSceneCount; ++state) {
        all += (all.empty() ? "" : ", ") + std::string(kNames[state]);
    }
    return all;
}

bool ScreenFlow::isShown(std::int32_t state) {
    if (state == E_SCENE_NONE || currentState() != state) {
        return false;
    }
    // The manager exists here: without one, currentState() gives E_SCENE_NONE and the check above
    // has already returned.
    const engine::Layer* screen = CGameManager::existingInstance()->getSceneLayer(state);
    return screen != nullptr && screen->getParent() == engine::Director::getInstance()->getRunningScene();
}

void ScreenFlow::look() {
    const std::int32_t state = currentState();
    if (state == m_last || !isShown(state)) {
        return;
    }
    // Set only for a shown screen, so leaving screen 3 for 8 and returning before 8 shows adds no
    // second entry for 3.
    m_last = state;
    m_shown.emplace_back(screenName(state));
}
