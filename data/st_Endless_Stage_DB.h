#pragma once

#include <vector>

#include "data/st_Cheese_DB.h"
#include "data/st_Endless_Fly_DB.h"
#include "data/st_Stage_Task.h"

// The endless stage: its task, its cakes, the wave layouts 0 to 19 and the
// rest between two waves.
struct st_Endless_Stage_DB {
    st_Stage_Task task;
    std::vector<st_Cheese_DB> cheeses;
    std::vector<st_Endless_Fly_DB> layouts;
    // Seconds of rest between two waves.
    float pause = 0.0f;

    bool operator==(const st_Endless_Stage_DB&) const = default;
};
