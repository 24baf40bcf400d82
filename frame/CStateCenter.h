#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

#include <cstdint>
#include <string>

class CKXTip;
class CKXUpdateLayer;

// The overlay on every scene but the logo. It gives every screen the rolling screen
// tip, keeps the scene's shop and adds the quit dialogs, and counts the shop's
// refresh cooldown down once a second while it runs. The shop and the dialog come
// from the makers installed in CGameHooks. From the stage map on (scenes 5 to 10)
// the overlay holds one shop, hidden until openShop: it is made with the overlay,
// except in a battle, 2.0 s after the overlay entered, and in the shooting game,
// 0.5 s after; before that, and on the other scenes, there is no shop to open.
class CStateCenter : public engine::Layer {
public:
    // A new overlay for the game manager's current scene, autoreleased; null when
    // its tip cannot be made.
    static CStateCenter* create();

    // Builds the screen tip, and the shop on the scenes that have it at once.
    bool init() override;
    // Starts the one-second cooldown timer and the shop's delay, then enters.
    void onEnter() override;
    // Stops the cooldown timer, then leaves.
    void onExit() override;

    // Shows a short message to the player in the colour.
    void setScreenTip(const std::string& text, const engine::Color3B& color);
    // Shows the shop over the screen, on scenes 5 to 10 once the shop exists.
    void openShop();
    // Adds a new quit dialog over everything; false when none could be made.
    bool openExitDlg();

    // The screen tip.
    CKXTip* getScreenTip() const { return m_pScreenTip; }
    // The scene's shop; null before it is made and on scenes without one.
    CKXUpdateLayer* getShop() const { return m_pShop; }

private:
    // Lowers the game manager's refresh cooldown; runs once a second.
    void _scheSecondsUpdate(float dt);
    // Makes the shop, hidden, unless it exists.
    void _createShop(float dt = 0.0f);
    // How long after entering the overlay makes its shop; negative for no delay.
    float _shopDelay() const;

    // The scene the overlay was made for.
    std::int32_t m_iScene = 0;
    // Children, owned by the scene graph.
    CKXTip* m_pScreenTip = nullptr;
    CKXUpdateLayer* m_pShop = nullptr;
};
