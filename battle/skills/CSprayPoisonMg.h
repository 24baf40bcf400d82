#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The manager of spider weapon 15, the poison spit, found by the spiders under
// its tag. It keeps no state: each start shoots one spit (CSprayPoison), a child
// of the manager, which flies to the aimed point, poisons and slows the flies
// around the place it lands and then removes itself. It takes no touches and
// does not listen to the game-flow messages.
class CSprayPoisonMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CSprayPoisonMg* create();

    // Caches the spit's splash animation.
    bool init() override;

    // Spits from the spider's point toward the aimed point, with the strength in
    // percent of the spit's damage, and plays the spit's sound; nothing when the
    // spit cannot be made.
    virtual void start(const engine::Point& from, const engine::Point& to, unsigned strength);

protected:
    CSprayPoisonMg() = default;
};
