#pragma once

#include "engine/Geometry.h"

// The answer of the cake layer's nearest-target queries: where the target
// stands, its tag (a cake's among the cake layer's children, a decoy's among the
// decoy manager's) and whether it is a decoy.
struct S_CHEESE_OUTINFO {
    engine::Point m_tPos;
    int m_iTag = 0;
    bool m_bFalse = false;
};
