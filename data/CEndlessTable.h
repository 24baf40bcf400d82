#pragma once

#include <vector>

#include "data/st_Endless_Stage_DB.h"
#include "data/st_Fly_Group_DB.h"

// The endless stage: its task, cake, pause and 20 wave layouts, and the
// scaling of a wave's flies with the endless level.
class CEndlessTable {
public:
    // Number of wave layouts, index 0 to 19.
    static constexpr unsigned kLayoutCount = 20;

    // Fills a default record with the whole endless stage; always true.
    static bool build(st_Endless_Stage_DB& stage);
    // Raises hit points and gold of every group for an endless level, in place; always true.
    static bool enhanceHpToFlyDB(std::vector<st_Fly_Group_DB>& groups, unsigned level);
    // Draws a wave layout index 0 to 19 from the game's generator.
    static unsigned randLayoutIndex();
};
