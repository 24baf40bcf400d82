#include "frame/CGameHooks.h"

#include <algorithm>

void CGameHooks::setSceneCreator(std::int32_t state, SceneLayerCreator creator) {
    if (state >= 1 && state <= kSceneCount) {
        _creators()[state - 1] = creator;
    }
}

const CGameHooks::SceneCreators& CGameHooks::sceneCreators() {
    return _creators();
}

CGameHooks::SceneCreators& CGameHooks::_creators() {
    static SceneCreators creators{};
    return creators;
}

void CGameHooks::addSingletonTeardown(void (*teardown)()) {
    std::vector<void (*)()>& teardowns = _teardowns();
    if (teardown != nullptr && std::find(teardowns.begin(), teardowns.end(), teardown) == teardowns.end()) {
        teardowns.push_back(teardown);
    }
}

void CGameHooks::runSingletonTeardowns() {
    for (void (*teardown)() : _teardowns()) {
        teardown();
    }
}

std::vector<void (*)()>& CGameHooks::_teardowns() {
    static std::vector<void (*)()> teardowns;
    return teardowns;
}
