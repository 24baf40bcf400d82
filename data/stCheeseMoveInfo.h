#pragma once

#include "engine/Geometry.h"

// One step of a cake's move path: wait delay seconds, then jump to target.
struct stCheeseMoveInfo {
    engine::Point target;
    float delay = 0.0f;

    bool operator==(const stCheeseMoveInfo&) const = default;
};
