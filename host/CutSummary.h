#pragma once

// The line a headless run prints when a cutting or finding game ends, on the
// game's standard output, once for each game, from the frame after its result
// shows:
//   minigame 1: score 5230, best 5230, record, 2 stars
// the mode, the game's score, the mode's best score now stored (plain), whether
// the game set that record, and the stars the game earned ("1 star").
class CutSummary {
public:
    // Whether a cutting scene runs and shows its result.
    static bool isShown();
    // Prints the line of the running game when its result shows and it is not printed yet.
    static void report();
};
