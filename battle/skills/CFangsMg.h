#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

class CFlyBase;

// The manager of spider weapon 13, the bite, found by the spiders under its tag.
// It keeps no state: each start makes one bite (CFangs), a child of the manager
// at the bitten fly's place, which poisons the fly and removes itself after its
// animation. It takes no touches and does not listen to the game-flow messages.
class CFangsMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CFangsMg* create();

    // Caches the bite's animation.
    bool init() override;

    // Bites the fly for a spider standing at from, with the strength in percent
    // of the bite's damage, and plays the bite's sound; nothing without a fly or
    // when the bite cannot be made.
    virtual void start(const engine::Point& from, CFlyBase* fly, unsigned strength);

protected:
    CFangsMg() = default;
};
