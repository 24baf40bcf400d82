#pragma once

#include <string>

// One talent tree 1 to 3.
struct st_Skill_Intensify {
    unsigned id = 0;
    std::string name;
    std::string describe;
    // The bonus of one level.
    std::string effectText;

    bool operator==(const st_Skill_Intensify&) const = default;
};
