#pragma once

// When a mini-game opens.
struct st_Small_Game_Open {
    // True: the stage below is counted among finished stages of the second set.
    bool secondSet = false;
    // The mini-game opens free once this stage is finished.
    unsigned stage = 0;
    // Diamonds that open it earlier.
    unsigned price = 0;

    bool operator==(const st_Small_Game_Open&) const = default;
};
