#pragma once

#include "engine/Application.h"

// The game's application delegate: starts the game at launch, keeps the stored
// profile safe when the app is put away, and re-establishes a paused battle when
// it comes back.
class AppDelegate : public engine::Application {
public:
    AppDelegate() = default;
    // Deletes the screen adapter, then the game manager, then shuts the audio down.
    ~AppDelegate() override;

    // Sets up the director, the screen adapter and the game manager, which runs the logo.
    bool applicationDidFinishLaunching() override;
    // Flushes and syncs the store, stops the frame loop and pauses the music.
    void applicationDidEnterBackground() override;
    // Restarts the frame loop and the music, and pauses a battle again whose pause
    // popup is open.
    void applicationWillEnterForeground() override;

private:
    // The steps of going to the background.
    void _applicationLeave();
    // The steps of coming back.
    void _applicationEnter();
    // Brings a running battle back to the state it was left in.
    void _resumeBattle();
    // Pauses the music again under a mini-game's shown pause popup.
    void _keepMiniGamePaused();
};
