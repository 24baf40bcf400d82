#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The manager of spider weapon 14, the gas cloud, found by the spiders under its
// tag. It keeps no state: each start leaves one cloud (CFart), a child of the
// manager, which poisons the flies inside it for its life and then removes
// itself. It takes no touches and does not listen to the game-flow messages.
class CFartMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CFartMg* create();

    // Leaves a gas cloud at the point, with the strength in percent of the
    // cloud's damage, and plays the cloud's sound; nothing when the cloud cannot
    // be made.
    virtual void start(const engine::Point& at, unsigned strength);

protected:
    CFartMg() = default;
};
