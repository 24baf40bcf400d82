#pragma once

#include "engine/Weak.h"

class CGameCore;

// The one line a headless run prints about a battle once it is decided, on the
// game's standard output:
//   battle: stage 2 defeat, 0 stars, 13 kills, 27 s, +0 gold +0 cakes
// ("battle: endless ..." in the endless mode): the outcome (a victory has its
// stars worked out, a defeat has none), the stars, the kills that count toward
// the stage's total, the counted fight seconds, and the gold and cakes picked up
// from killed flies. Each battle gets its line once.
class BattleSummary {
public:
    // Whether a battle runs and is decided.
    static bool isDecided();
    // Prints the line of the running battle if it is decided and has none yet.
    void report();

private:
    // The battle whose line was printed last.
    engine::Weak<CGameCore> m_reported;
};
