#pragma once

#include "engine/Layer.h"

// The manager of spider attack 13, the bite, found by the spiders under its tag.
// The bites come with the spiders' weapons; until then the manager stands empty.
class CFangsMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CFangsMg* create();

protected:
    CFangsMg() = default;
};
