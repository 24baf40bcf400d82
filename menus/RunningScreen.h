#pragma once

#include "frame/CGameManager.h"

#include <cstdint>

// The screen of the state while the game manager lives and shows one of that
// class there, else null.
template <class Screen>
Screen* runningScreen(std::int32_t state) {
    const CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr) {
        return nullptr;
    }
    return dynamic_cast<Screen*>(manager->getSceneLayer(state));
}
