#pragma once

#include "host/BattleTouchLine.h"

// The script lines "pick" and "pick wrong" of the finding game: once the
// shuffle has ended and the cards take a touch, a tap on the centre of the card
// that hides the sought fly ("pick") or of the first card that does not ("pick
// wrong"). It waits for the cards at most 30 s, then reports
// "host: pick: no cards within 30 s" (or "host: pick wrong: ...").
class PickLine : public BattleTouchLine {
public:
    explicit PickLine(bool right);

private:
    std::vector<Frame> _plan() const override;
    std::string _giveUpReason() const override;

    bool m_bRight;
};
