#pragma once

#include "frame/KXAudio.h"

class CKXButton;

// The music and sound-effects switches as the menus and pause popups show them:
// each is a button whose normal frame shows its switch, the music
// "Muise_Open.png" or "Muise_Close.png", the effects "Sound_Open.png" or
// "Sound_Close.png". A toggle plays the click first, flips the profile's switch
// (flushed at once) and redraws its button. The music going off stops it; going
// on, the screen's track starts looping. The effects are stopped while their
// switch is still on, the click just played included: with it off the call
// would do nothing. The buttons belong to the caller's screen and are never null.
class CSoundSwitches {
public:
    // The frame showing the stored music switch, and the effects switch.
    static const char* musicFrame();
    static const char* effectsFrame();
    // Gives both buttons the frames of the stored switches.
    static void showLooks(CKXButton* music, CKXButton* effects);
    // Flips the music switch, then stops the music or starts the track.
    static void toggleMusic(CKXButton* music, E_BGMUSIC track);
    // Flips the effects switch, stopping every effect first when it goes off.
    static void toggleEffects(CKXButton* effects);
};
