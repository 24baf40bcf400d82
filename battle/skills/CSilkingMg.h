#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The manager of spider weapon 16, the silk shot, found by the spiders under its
// tag. It keeps no state: each start shoots one silk (CSilking), a child of the
// manager, which flies to the aimed point, sticks, hurts and twines the flies
// around the place it lands and goes with that hit. It takes no touches and
// does not listen to the game-flow messages.
class CSilkingMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CSilkingMg* create();

    // Caches the shot's flight and landing animations.
    bool init() override;

    // Shoots silk from the spider's point toward the aimed point, with the
    // strength in percent of the shot's damage, and plays the shot's sound;
    // nothing when the shot cannot be made.
    virtual void start(const engine::Point& from, const engine::Point& to, unsigned strength);

protected:
    CSilkingMg() = default;
};
