#pragma once

#include <vector>

#include "data/st_Fly_Group_DB.h"

// The fly groups of the 100 campaign stages.
class CStageFlyGroupTable {
public:
    // The groups of a campaign stage in their written order; empty for any other number.
    static std::vector<st_Fly_Group_DB> groupsForStage(int stage);
};
