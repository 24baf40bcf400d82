#pragma once

#include <vector>

#include "data/st_Cheese_DB.h"
#include "data/st_Fly_Group_DB.h"
#include "data/st_Happen_Event.h"
#include "data/st_Stage_Task.h"

// One stage: 1 to 100, or 0 for the endless shell.
struct st_Stage_DB {
    unsigned stage = 0;
    st_Stage_Task task;
    std::vector<st_Cheese_DB> cheeses;
    // In ascending order of time; the battle's event cursor relies on it.
    std::vector<st_Happen_Event> events;
    // In the order they were written, not sorted by start.
    std::vector<st_Fly_Group_DB> flyGroups;
    // Flies of every group except gold and flour flies.
    unsigned flyTotal = 0;

    bool operator==(const st_Stage_DB&) const = default;
};
