#pragma once

#include <string>

namespace engine::testing {

// What a headless run needs to know of the game it plays and the engine cannot
// tell by itself: which screen the game is on, and when a run given neither a
// script nor a limit has played what it came for.
class HostHooks {
public:
    // The game's hooks may be deleted through this interface.
    virtual ~HostHooks();

    // Names the screen the game is on now, as the scene flow lines print it
    // (for example "scene 3 (title menu)"); a new name is a new screen.
    virtual std::string currentScreen() const = 0;
    // Whether a run without a script or a limit may stop before its frame cap.
    virtual bool defaultRunDone() const = 0;
};

}  // namespace engine::testing
