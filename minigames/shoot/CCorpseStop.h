#pragma once

#include "minigames/cut/CMiniGameStop.h"

namespace CJQ {

// The shooting game's pause popup, built hidden by the scene (z 100) and opened
// from its pause button. Its switch buttons show the off frame while pressed
// and are set from the switches at every showing; the repeller state is drawn
// already at building and the switched-off repeller's fly stays still. Restart
// drops the saved run and plays a new one from the first stage; Exit goes to
// the stage map. Both leave the scene with the field halted.
class CCorpseStop : public CMiniGameStop {
public:
    // A new hidden popup, autoreleased; null on failure.
    static CCorpseStop* create();

    bool init() override;

    // Restart: the saved run is dropped and the shooting scene built anew; the
    // popup is not hidden first, its hiding steps run as the scene leaves.
    void OnRestartBtnClicked(CKXLayer* sender);
    // Exit: the stage map.
    void OnExitBtnClicked(CKXLayer* sender);

private:
    CCorpseStop();
};

}  // namespace CJQ
