#pragma once

#include <array>

namespace CJQ {

// The shooting run that survives its scene, each field under its own profile key.
// nScore and nBestScore are in the shooting score's scaled form, except in the copy
// the scene hands out through getSaveDB.
struct stCorpseSaveDB {
    // The last run ended: no resume is offered.
    bool bGameOver = false;
    // Best score of the shooting game.
    int nBestScore = 0;
    // Carry limits of arrow kinds 0 to 3.
    std::array<int, 4> anCarryMax{};
    // Refills bought per arrow kind.
    std::array<int, 4> anRefills{};
    // Stage reached.
    int nStage = 0;
    int nScore = 0;
    // Arrows carried per kind.
    std::array<int, 4> anArrowNums{};
    int nCheeses = 0;

    bool operator==(const stCorpseSaveDB&) const = default;
};

}  // namespace CJQ
