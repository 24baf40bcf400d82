/*
 * Keeps the functions the game registers for making scene layers and popups, for building start-up
 * data and for tearing down singletons, so that callers need not know the classes behind them.
 * Each list or slot is a static inside its accessor, made on first use, so registering works even
 * during static initialisation.
 */
#include "frame/CGameHooks.h"

#include <algorithm>

void CGameHooks::setSceneCreator(std::int32_t state, SceneLayerCreator creator) {
    // States count from 1 and slots from 0: state 1 fills slot 0 and state kSceneCount the last
    // slot. Any other state is ignored.
    if (state >= 1 && state <= kSceneCount) {
        _creators()[state - 1] = creator;
    }
}

const CGameHooks::SceneCreators& CGameHooks::sceneCreators() {
    return _creators();
}

CGameHooks::SceneCreators& CGameHooks::_creators() {
    // The braces start every slot as null, meaning no creator is set.
    static SceneCreators creators{};
    return creators;
}

void CGameHooks::setShopCreator(OverlayPopupCreator creator) {
    _shopCreator() = creator;
}

OverlayPopupCreator CGameHooks::shopCreator() {
    return _shopCreator();
}

void CGameHooks::setExitDialogCreator(OverlayPopupCreator creator) {
    _exitDialogCreator() = creator;
}

OverlayPopupCreator CGameHooks::exitDialogCreator() {
    return _exitDialogCreator();
}

OverlayPopupCreator& CGameHooks::_shopCreator() {
    static OverlayPopupCreator creator = nullptr;
    return creator;
}

OverlayPopupCreator& CGameHooks::_exitDialogCreator() {
    static OverlayPopupCreator creator = nullptr;
    return creator;
}

void CGameHooks::addSingletonTeardown(void (*teardown)()) {
    std::vector<void (*)()>& teardowns = _teardowns();
    // Null is ignored and a repeated function is kept once, so wiring the game twice does not run
    // a teardown twice.
    if (teardown != nullptr && std::find(teardowns.begin(), teardowns.end(), teardown) == teardowns.end()) {
        teardowns.push_back(teardown);
    }
}

void CGameHooks::runSingletonTeardowns() {
    // Runs in the order of registration and keeps the list, so a later call runs them all again. A
    // teardown must not register another, since growing the vector would invalidate this loop.
    for (void (*teardown)() : _teardowns()) {
        teardown();
    }
}

std::vector<void (*)()>& CGameHooks::_teardowns() {
    static std::vector<void (*)()> teardowns;
    return teardowns;
}

void CGameHooks::addStartupDataBuilder(void (*builder)()) {
    std::vector<void (*)()>& builders = _startupDataBuilders();
    if (builder != nullptr && std::find(builders.begin(), builders.end(), builder) == builders.end()) {
        builders.push_back(builder);
    }
}

void CGameHooks::runStartupDataBuilders() {
    // The same rules hold here: first registered runs first, and a builder must not add builders.
    for (void (*builder)() : _startupDataBuilders()) {
        builder();
    }
}

std::vector<void (*)()>& CGameHooks::_startupDataBuilders() {
    static std::vector<void (*)()> builders;
    return builders;
}
