#pragma once

#include <vector>

#include "data/st_Fly_Group_DB.h"
#include "data/st_Happen_Event.h"
#include "engine/Geometry.h"

// One endless wave layout.
struct st_Endless_Fly_DB {
    // Battle background picture during the wave.
    unsigned background = 0;
    // Where the k-th endless cake stands during the wave.
    std::vector<engine::Point> cheesePositions;
    std::vector<st_Happen_Event> events;
    std::vector<st_Fly_Group_DB> flyGroups;
    // Flies to kill: every group except gold and flour flies.
    unsigned flyTotal = 0;

    bool operator==(const st_Endless_Fly_DB&) const = default;
};
