#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace engine {
class Layer;
}
class CKXUpdateLayer;

// Makes the main layer of one screen; null when it cannot be built.
using SceneLayerCreator = engine::Layer* (*)();
// Makes one of the overlay's popups, built by the screens above the frame; null
// when it cannot be built.
using OverlayPopupCreator = CKXUpdateLayer* (*)();

// The frame's hook points, filled once at start-up by the wiring above the screens:
// the frame runs screens and deletes singletons it cannot name. A game manager takes
// the screen makers installed when it is made; a screen with no maker is reported as
// not built into the game when it is asked for. The game manager's destructor runs
// the singleton teardowns, in the order they were added, after it has deleted the
// database and the profile. The overlay makes its shop and its quit dialog with the
// popup makers installed when it asks for them; without a maker it makes none.
class CGameHooks {
public:
    // Number of screen states (1 to 10).
    static constexpr std::int32_t kSceneCount = 10;
    using SceneCreators = std::array<SceneLayerCreator, kSceneCount>;

    // Installs the maker of a screen state; other states are ignored.
    static void setSceneCreator(std::int32_t state, SceneLayerCreator creator);
    // The makers installed so far, index state - 1.
    static const SceneCreators& sceneCreators();

    // Installs the maker of the overlay's shop.
    static void setShopCreator(OverlayPopupCreator creator);
    // The maker of the overlay's shop, or null.
    static OverlayPopupCreator shopCreator();
    // Installs the maker of the overlay's quit dialog.
    static void setExitDialogCreator(OverlayPopupCreator creator);
    // The maker of the overlay's quit dialog, or null.
    static OverlayPopupCreator exitDialogCreator();

    // Adds the teardown of a singleton the game manager deletes; adding one twice keeps one.
    static void addSingletonTeardown(void (*teardown)());
    // Runs every singleton teardown in the order added.
    static void runSingletonTeardowns();

    // Adds the builder of game data the loading scene makes before it loads the
    // profile; adding one twice keeps one.
    static void addStartupDataBuilder(void (*builder)());
    // Runs every start-up data builder in the order added.
    static void runStartupDataBuilders();

private:
    static SceneCreators& _creators();
    static std::vector<void (*)()>& _teardowns();
    static std::vector<void (*)()>& _startupDataBuilders();
    static OverlayPopupCreator& _shopCreator();
    static OverlayPopupCreator& _exitDialogCreator();
};
