#include "host/GameHostHooks.h"

#include "frame/CGameManager.h"

#include <cstdint>

namespace {

const char* screenName(std::int32_t state) {
    static const char* const kNames[] = {"none",        "logo",          "loading",      "title menu",
                                         "team screen", "stage map",     "skill loadout", "item loadout",
                                         "battle",      "cutting games", "shooting game"};
    if (state < 0 || state > CGameManager::kSceneCount) {
        return "unknown";
    }
    return kNames[state];
}

std::int32_t currentState() {
    const CGameManager* manager = CGameManager::existingInstance();
    return manager != nullptr ? manager->m_iCurrState : 0;
}

}  // namespace

std::string GameHostHooks::currentScreen() const {
    const std::int32_t state = currentState();
    return "scene " + std::to_string(state) + " (" + screenName(state) + ")";
}

bool GameHostHooks::defaultRunDone() const { return currentState() > E_SCENE_LOADING; }
