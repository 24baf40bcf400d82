#pragma once

#include "engine/Geometry.h"
#include "minigames/cut/st_Cut_Animation.h"

namespace CutStaticDB {

// One enemy kind of the cutting games: 1 to 8 flies, 9 the boss fly, 10 to 15
// pumpkins. A new record holds the defaults every rebuild starts from.
struct st_Enemy_DB {
    // The enemy kind; 0 in a default record.
    int nKind = 0;
    // Unused path ends, (0, 0): the waves choose their own paths.
    engine::Point ptStart;
    engine::Point ptEnd;
    // Seconds a mode-1 enemy takes to fly in.
    float fEnterTime = 1.7f;
    // Seconds a mode-1 enemy takes to fly back out.
    float fExitTime = 0.3f;
    // Seconds a cut enemy takes to fall off the field.
    float fFallTime = 0.3f;
    // Seconds taken from 2.2 s to give the length of a mode-2 throw.
    float fThrowShorten = 0.0f;
    float fScale = 1.0f;
    // Points for cutting it before multipliers.
    int nBaseScore = 0;
    // The flying loop (none for pumpkins) and what it shows when cut.
    st_Cut_Animation stFlyAnimation;
    st_Cut_Animation stHitAnimation;

    bool operator==(const st_Enemy_DB&) const = default;
};

}  // namespace CutStaticDB
