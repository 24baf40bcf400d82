#pragma once

#include "host/BattleTouchLine.h"

// The script line "tap fly": taps, in one frame, the centre of the fly the
// battle's own player chooses (BattleAutoPlay::flyTapPoint: the first fly of the
// running battle's live-fly list that is neither dying nor removed and lies in
// the open field, clear of the HUD's controls). It waits for such a fly at most
// 30 s, then reports "host: tap fly: no fly within 30 s".
class TapFlyLine : public BattleTouchLine {
public:
    TapFlyLine();

private:
    std::vector<Frame> _plan() const override;
    std::string _giveUpReason() const override;
};
