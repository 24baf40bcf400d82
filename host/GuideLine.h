#pragma once

#include "host/BattleTouchLine.h"

// The script line "guide": does what the running battle's tutorial overlay asks
// while it shows. A dragging finger is followed from the start of its path to
// its end, with 10 moves a frame apart (11 frames); any other pointer is
// answered with a tap at the middle of the overlay's touch window, or of its
// part strictly inside the screen when the middle lies on the screen's edge or
// outside it (one frame, see BattleAutoPlay::tapPointOnScreen). It
// waits for an overlay at most 30 s, then reports "host: guide: no guide within
// 30 s", followed in an undecided battle by what holds it (see BattleHold).
class GuideLine : public BattleTouchLine {
public:
    GuideLine();

private:
    std::vector<Frame> _plan() const override;
    std::string _giveUpReason() const override;
};
