#pragma once

#include <array>
#include <string>

// The five level steps of a skill 1 to 8; step i (index i - 1) takes the skill
// from level i to level i + 1.
struct st_Skill_LvUp {
    static constexpr unsigned kSteps = 5;

    // Tenths of a second taken off coolDown.
    std::array<unsigned, kSteps> coolDownCut{};
    // Added to reach.
    std::array<unsigned, kSteps> reachAdd{};
    // Added to lifeTime (skill 8: to damage).
    std::array<unsigned, kSteps> lifeAdd{};
    // Added to percent.
    std::array<unsigned, kSteps> percentAdd{};
    // What the step brings, shown while the skill is at that step's level.
    std::array<std::string, kSteps> nextText;
    // Gold price of the step.
    std::array<unsigned, kSteps> gold{};

    bool operator==(const st_Skill_LvUp&) const = default;
};
