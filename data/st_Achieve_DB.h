#pragma once

#include <string>

// One achievement row; the player's progress lives in the profile.
struct st_Achieve_DB {
    unsigned id = 0;
    std::string name;
    // The condition in words.
    std::string describe;
    // 1 gold, 2 cakes, 3 diamonds.
    unsigned currency = 1;
    unsigned reward = 0;
    // Category of the condition, 0 to 13; 13 (mini-game scores) shows no progress line.
    unsigned kind = 0;
    // Fly type, skill or item, pet kind, level or channel, by row; 0 none.
    unsigned param = 0;
    // The number to reach; 0 for yes/no conditions.
    unsigned target = 0;
    // Game score added when the reward is collected.
    unsigned score = 0;
    // Gold offered for the first share.
    unsigned shareGold = 0;
    // The share achievements, kept out of the list.
    bool hidden = false;

    bool operator==(const st_Achieve_DB&) const = default;
};
