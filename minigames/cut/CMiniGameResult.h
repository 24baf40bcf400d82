#pragma once

#include <array>

namespace engine {
class Node;
class ProgressTimer;
class Sprite;
}  // namespace engine

// The celebration shared by the mini-games' result popups: the sheet revealed
// from the top in 1.0 s, the glow turning 80 degrees a second for ever, the
// stars placed and sent to their places, and a button popping in. Star counts
// other than 1 and 3 send no star.
class CMiniGameResult {
public:
    // Reveals the progress display from 0 to 100 percent.
    static void reveal(engine::ProgressTimer* progress);
    // Turns the glow for ever.
    static void turnGlow(engine::Sprite* glow);
    // Shows and sends star 1 alone (count 1) or all three (count 3).
    static void sendStars(const std::array<engine::Sprite*, 3>& stars, int count);
    // Shows the button and pops it: to 1.4 in 0.3 s, then 1.1, 1.3, 1.2 and 1.0 in 0.1 s each.
    static void popButton(engine::Node* button);
};
