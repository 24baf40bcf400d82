#pragma once

#include "host/BattleTouchLine.h"

// The script line "item": taps the centre of the HUD's item button in one frame.
// When the running battle has no item button it reports "host: item: no item
// button" and takes no frame.
class ItemLine : public BattleTouchLine {
public:
    ItemLine();

private:
    std::vector<Frame> _plan() const override;
    std::string _giveUpReason() const override;
};
