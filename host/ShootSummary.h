#pragma once

// The host's one line on a finished shooting run: once the running shooting
// scene shows its result popup, report prints
// "minigame 4: stage S, score N, best B, K star(s), +C cakes" (the result's
// figures: the stage reached, the run's score, the stored best, the stars the
// stage earns and the cakes shown as won), once per popup.
class ShootSummary {
public:
    // Whether the running shooting scene shows its result.
    static bool isDecided();
    // Prints the line of a result not reported yet.
    static void report();
};
