#pragma once

#include "engine/Layer.h"

// The manager of spider attack 15, the poison spit, found by the spiders under
// its tag. The spits come with the spiders' weapons; until then the manager
// stands empty.
class CSprayPoisonMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CSprayPoisonMg* create();

protected:
    CSprayPoisonMg() = default;
};
