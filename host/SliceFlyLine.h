#pragma once

#include "host/BattleTouchLine.h"

#include <optional>

// The script line "slice fly" of the cutting games: one dense stroke, all in
// one frame, through the centre of the first uncut fly of the field (in the
// order the waves added them) that shows on the screen. Of the four directions
// (across, up, and the two diagonals) the stroke takes the first whose samples
// stay out of every uncut pumpkin's box; when none does, it goes across. It waits
// for such a fly at most 30 s, then reports "host: slice fly: no fly within 30 s".
class SliceFlyLine : public BattleTouchLine {
public:
    SliceFlyLine();

private:
    std::vector<Frame> _plan() const override;
    std::string _giveUpReason() const override;

    // The centre of the first uncut fly on the screen, in design space.
    static std::optional<engine::Point> _firstFly();
    // The stroke's way through the point that misses the pumpkins.
    static engine::Point _direction(const engine::Point& centre);
};
