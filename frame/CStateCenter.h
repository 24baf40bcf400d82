#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <string>

class CKXTip;

// The overlay on every scene but the logo. It gives every screen the rolling screen
// tip, and counts the shop's refresh cooldown down once a second while it runs.
// The quit dialog and the shop are not part of the game yet, so asking for them
// opens nothing.
class CStateCenter : public engine::Layer {
public:
    // A new overlay, autoreleased; null when its tip cannot be made.
    static CStateCenter* create();

    // Builds the screen tip.
    bool init() override;
    // Starts the one-second cooldown timer, then enters.
    void onEnter() override;
    // Stops the cooldown timer, then leaves.
    void onExit() override;

    // Shows a short message to the player in the colour.
    void setScreenTip(const std::string& text, const engine::Color3B& color);
    // Shows the shop over the screen; logs and shows nothing as long as the game has none.
    void openShop();
    // Adds a quit dialog; false when none could be made, as long as the game has none.
    bool openExitDlg();

    // The screen tip.
    CKXTip* getScreenTip() const { return m_pScreenTip; }

private:
    // Lowers the game manager's refresh cooldown; runs once a second.
    void _scheSecondsUpdate(float dt);

    CKXTip* m_pScreenTip = nullptr;
};
