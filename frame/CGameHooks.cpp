#include "frame/CGameHooks.h"

void CGameHooks::setSceneCreator(std::int32_t state, SceneLayerCreator creator) {
    if (state >= 1 && state <= kSceneCount) {
        _creators()[state - 1] = creator;
    }
}

const CGameHooks::SceneCreators& CGameHooks::sceneCreators() { return _creators(); }

CGameHooks::SceneCreators& CGameHooks::_creators() {
    static SceneCreators creators{};
    return creators;
}
