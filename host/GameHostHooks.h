#pragma once

#include "engine/testing/HostHooks.h"

#include <string>

// What the headless host learns from the game manager: the screens are named
// after its current state, and a run without a script or a limit plays start-up
// until the loading scene has asked for the next screen.
class GameHostHooks : public engine::testing::HostHooks {
public:
    // The manager's current state and its screen, such as "scene 3 (title menu)".
    std::string currentScreen() const override;
    // Whether the loading scene has asked for the screen after it.
    bool defaultRunDone() const override;
};
