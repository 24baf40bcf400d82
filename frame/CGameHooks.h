#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Layer;
}

// Makes the main layer of one screen; null when it cannot be built.
using SceneLayerCreator = engine::Layer* (*)();

// The frame's hook points, filled once at start-up by the wiring above the screens:
// the frame runs screens and deletes singletons it cannot name. A game manager takes
// the screen makers installed when it is made; a screen with no maker is reported as
// not built into the game when it is asked for. The game manager's destructor runs
// the singleton teardowns, in the order they were added, after it has deleted the
// database and the profile.
class CGameHooks {
public:
    // Number of screen states (1 to 10).
    static constexpr std::int32_t kSceneCount = 10;
    using SceneCreators = std::array<SceneLayerCreator, kSceneCount>;

    // Installs the maker of a screen state; other states are ignored.
    static void setSceneCreator(std::int32_t state, SceneLayerCreator creator);
    // The makers installed so far, index state - 1.
    static const SceneCreators& sceneCreators();

    // Adds the teardown of a singleton the game manager deletes; adding one twice keeps one.
    static void addSingletonTeardown(void (*teardown)());
    // Runs every singleton teardown in the order added.
    static void runSingletonTeardowns();

private:
    static SceneCreators& _creators();
    static std::vector<void (*)()>& _teardowns();
};
