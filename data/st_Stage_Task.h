#pragma once

#include <string>
#include <vector>

// A stage's task, the narrator's lines and the rewards and unlocks of a clear.
struct st_Stage_Task {
    // Battle background picture 1 to 7.
    int background = 1;
    // 1 kill every fly, 3 hold out, 4 endless, 5 kill every fly keeping cakes alive.
    int kind = 1;
    // Kinds 1 and 5: the stage's fly total; kind 3: the seconds to hold out.
    unsigned target = 0;
    // Lines shown before the fight.
    std::vector<std::string> dialogueBefore;
    // Lines shown after a first clear that grants something new.
    std::vector<std::string> dialogueAfter;
    // Kind 5: cakes that must stay alive.
    int keep = 0;
    unsigned firstGold = 0;
    unsigned firstCakes = 0;
    unsigned firstDiamonds = 0;
    // Gold of a win before the star factor.
    unsigned baseGold = 0;
    // Skill-bar slots open once the stage is cleared; 0 changes nothing.
    unsigned slots = 0;
    // Skill (1 to 8) or item (9 to 12) of the first clear; 0 none.
    unsigned grantSkill = 0;
    // Pet spider kind (1 to 4) of the first clear; 0 none.
    unsigned grantSpider = 0;

    bool operator==(const st_Stage_Task&) const = default;
};
