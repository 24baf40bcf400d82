#pragma once

#include "minigames/shoot/stCorpseFly.h"

namespace CJQ {

// One appearance row: which kind may come in which stage, how often and how it moves.
struct stCorpserFlyAppear {
    // A copy of the kind's record taken when the row was built (the scene scales its copy).
    stCorpseFly stFly;
    // Stage 1 to 10.
    int nStage = 0;
    // Fly kind.
    int nKind = 0;
    // Chance in percent that the row's roll succeeds.
    int nProbability = 0;
    // The row is rolled on ticks that are whole multiples of this.
    int nInterval = 0;
    // 1 plain, 2 (or 10) dashing, 3 blinking in and out of sight.
    int nSpecial = 0;
    // Flies per successful roll.
    int nGroup = 0;
    // Row values carried into the fly.
    float fExtra = 0.0f;
    int nExtra = 0;

    bool operator==(const stCorpserFlyAppear&) const = default;
};

}  // namespace CJQ
