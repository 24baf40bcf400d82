#pragma once

namespace engine {
class Sprite;
}

// The mosquito-repeller switch as the title and the pause popups show it. toggle
// flips the profile's switch (flushed at once) and rolls its three red lines
// onto the overlay's screen tip; showLook draws the switch's state on the
// screen's picture and wave: on, the still dead-fly picture at full size under the
// wave turning once a second; off, the fly at half size without the wave,
// flapping when asked. Every look that runs for ever is stopped before a new
// one starts, so showing the look again never stacks a second one.
class CKillFliesSwitch {
public:
    // Flips the stored switch and shows its tip lines; returns the new state.
    static bool toggle();
    // Shows the stored switch's state on the picture and the wave.
    static void showLook(engine::Sprite* picture, engine::Sprite* wave, bool flapping);
};
