#pragma once

// The icons that stand for one upgrade level, lowest grade first.
struct st_Intensify_Pic {
    unsigned stars = 0;
    unsigned moons = 0;
    unsigned suns = 0;

    bool operator==(const st_Intensify_Pic&) const = default;
};
