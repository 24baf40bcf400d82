#pragma once

#include "engine/Application.h"

// A delegate that runs one empty scene; the host plays it until the game's own
// start-up is plugged in.
class EmptyApplication : public engine::Application {
public:
    // Runs an empty scene.
    bool applicationDidFinishLaunching() override;
    // Nothing to do.
    void applicationDidEnterBackground() override;
    // Nothing to do.
    void applicationWillEnterForeground() override;
};
