#pragma once

#include <string>

// The loadout screens' two ways of answering the player through the scene's
// overlay: a red line of the rolling screen tip, and the shop opened over the
// screen. Both do nothing while no overlay runs (during a scene change).
void showLoadoutTip(const std::string& text);
void openLoadoutShop();
