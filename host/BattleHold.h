#pragma once

#include <string>

// What holds a battle that is not decided, in the words of the host's reports:
// "the battle is loading", "the pause popup is open", "the buy dialog is open",
// "tutorial N shows" (the tutorial's number, as the profile counts them; "is
// under way" between its windows), "the dialogue shows", or "nothing holds it,
// the battle goes on". The lines that wait for a decision add it to their report
// when they give up, so a stalled script says where it stalled.
class BattleHold {
public:
    // Whether a battle runs and is not decided yet.
    static bool isUndecided();
    // What holds the running battle; "no battle runs" when none does.
    static std::string describe();
    // " (WHAT HOLDS IT)" to end a report with while a battle runs undecided, else "".
    static std::string aside();
};
