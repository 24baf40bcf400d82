#pragma once

#include "minigames/cut/CMiniGameStop.h"

namespace CutGameStop {

// The pause popup of the cutting games, built hidden by the scene (z 3). Its
// switch buttons show the switches as they were at building and follow their
// own clicks; the switched-off repeller's fly flaps. Restart plays the same
// mode again, Exit goes to the stage map; both leave the run halted, so nothing
// of it moves while the next scene fades in.
class CVNGameStop : public CMiniGameStop {
public:
    // A new popup, hidden, autoreleased; null when a part cannot be made.
    static CVNGameStop* create();

    bool init() override;

    // Restart: the cutting scene again, in the mode the game manager keeps.
    void OnRestartBtnClicked(CKXLayer* sender);
    // Exit: the stage map.
    void OnExitBtnClicked(CKXLayer* sender);

private:
    CVNGameStop();

    // Hides the popup, halts the run and switches to the scene.
    void _leaveFor(int scene);
};

}  // namespace CutGameStop
