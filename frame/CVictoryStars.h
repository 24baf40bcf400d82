#pragma once

#include "engine/Geometry.h"

#include <span>

namespace engine {
class Sprite;
}  // namespace engine

// The stars a victory sheet hands out. places gives, for one, two or three stars
// won, where each shown star starts (with its turn and scale) and where it
// lands, in the order the popup keeps its stars: one star stands in the middle;
// two stand left and right, tilted; of three, the middle one stands highest and
// the outer two are smaller. Any other count has no places. fly shows the star
// at its start; after 0.5 s it flies to its landing point in 1 s, turning once
// on the way, then wiggles five times, 5 degrees there and back in 0.1 s each.
class CVictoryStars {
public:
    struct Place {
        float rotation;
        float scale;
        engine::Point start;
        engine::Point target;
    };

    // The places of the stars shown for `shown` stars won; empty unless 1 to 3.
    static std::span<const Place> places(unsigned shown);
    // Shows the star at the place's start and sends it on its way.
    static void fly(engine::Sprite* star, const Place& place);
};
