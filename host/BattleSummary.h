#pragma once

#include "engine/Weak.h"

#include <cstdint>
#include <string>
#include <vector>

class CGameCore;

// The lines a headless run prints about a battle, on the game's standard output.
// Once the battle is decided, one line:
//   battle: stage 2 defeat, 0 stars, 13 kills, 27 s, +0 gold +0 cakes
// ("battle: endless ..." in the endless mode): the outcome (a victory has its
// stars worked out, a defeat has none), the stars, the kills that count toward
// the stage's (or the current layout's) total, the counted fight seconds, and
// the gold and cakes the battle has paid so far: picked up from killed flies,
// the endless chests, and a won stage's reward once the victory has written its
// statistics. Each battle gets its line once. In the endless mode every cleared
// layout gets a line as well, from the frame after the clear:
//   endless: wave 3 cleared, layout 7, chest 3000 gold
// the wave won, the layout it was fought on (0 to 19) and the gold its chest paid.
class BattleSummary {
public:
    // Whether a battle runs and is decided.
    static bool isDecided();
    // Prints the lines of the running battle that are due and not printed yet.
    void report();
    // The decided battles' lines printed so far, oldest first.
    const std::vector<std::string>& decidedLines() const { return m_decided; }

private:
    // What the endless battle showed when last looked at.
    struct EndlessSeen {
        std::uint32_t wave = 0;
        std::uint32_t layout = 0;
        std::uint32_t chestGold = 0;
    };

    // Prints the line of a layout cleared since the last look, then looks again.
    void _reportClearedLayout(CGameCore& core);
    // Prints the decided battle's line and answers it.
    static std::string _reportDecided(const CGameCore& core);
    // What the endless battle shows now.
    static EndlessSeen _seeEndless(const CGameCore& core);

    // The battle whose decided line was printed last.
    engine::Weak<CGameCore> m_reported;
    // The endless battle looked at last, and what it showed.
    engine::Weak<CGameCore> m_watched;
    EndlessSeen m_seen;
    std::vector<std::string> m_decided;
};
