#pragma once

#include <string>

// One slot of the item loadout: 1 the battle item, 2 and 3 the spider places.
struct st_Item_Slot_DB {
    // The slot opens once this stage is cleared.
    unsigned openStage = 0;
    // Shown while the slot is locked.
    std::string lockedText;

    bool operator==(const st_Item_Slot_DB&) const = default;
};
