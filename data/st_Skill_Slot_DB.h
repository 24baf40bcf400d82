#pragma once

#include <string>

// One skill-bar slot 1 to 5.
struct st_Skill_Slot_DB {
    std::string unlockText;
    // The stage after which the slot opens (slot 5: may be bought); 0 open from the start.
    unsigned openStage = 0;
    // Diamonds that open it earlier; 0 no price.
    unsigned diamonds = 0;

    bool operator==(const st_Skill_Slot_DB&) const = default;
};
