#pragma once

#include "host/BattleTouchLine.h"

// The script line "guide": does what the running battle's tutorial overlay asks
// while it shows. A dragging finger is followed from the start of its path to
// its end, with 10 moves a frame apart (11 frames); any other pointer is
// answered with a tap at the middle of the overlay's touch window (one frame). It
// waits for an overlay at most 30 s, then reports "host: guide: no guide within
// 30 s".
class GuideLine : public BattleTouchLine {
public:
    GuideLine();

private:
    std::vector<Frame> _plan() const override;
    std::string _giveUpReason() const override;
};
