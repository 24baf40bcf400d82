#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The manager of spider attack 15, the poison spit, found by the spiders under
// its tag. The spits come with the spiders' weapons; until then the manager
// stands empty.
class CSprayPoisonMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CSprayPoisonMg* create();

    // Spits from the spider's point toward the aimed point, with the strength in
    // percent of the spit's damage. Nothing happens until the spits come.
    virtual void start(const engine::Point& from, const engine::Point& to, unsigned strength);

protected:
    CSprayPoisonMg() = default;
};
