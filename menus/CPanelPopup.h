#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <initializer_list>

namespace engine {
class Sprite;
class Touch;
}  // namespace engine

// The base of the loadouts' small modal popups: a full-screen touch shield and a
// black layer of alpha 192 under a panel picture that springs open when the popup
// is shown and rests small while it is hidden. The popup stands at the middle of
// the design area and the panel at its origin; the shield and the dark layer lie
// at the opposite offset, so they cover the screen. The popup's own touch handler
// (on while shown) is asked before everything under it, its panel's buttons
// included; a subclass decides there what an outside touch does.
class CPanelPopup : public CKXUpdateLayer {
protected:
    CPanelPopup() = default;

    // Builds the shield, the dark layer and the panel of the frame (at scale 0.1),
    // places the popup and turns its touches on for when it is shown.
    bool _initPanel(const char* panelFrame);
    // Springs the panel open: to the first scale in 0.25 s, then through the
    // steps at 0.07 s each.
    void _springPanel(float first, std::initializer_list<float> steps);
    // Stops the spring and rests the panel at scale 0.1.
    void _restPanel();
    // Whether the touch lies on the panel's box.
    bool _isOnPanel(const engine::Touch* touch) const;
    // The panel picture.
    engine::Sprite* getPanel() const { return m_pPanel; }

private:
    engine::Sprite* m_pPanel = nullptr;
};
