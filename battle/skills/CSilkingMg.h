#pragma once

#include "engine/Layer.h"

// The manager of spider attack 16, the silk shot, found by the spiders under its
// tag. The shots come with the spiders' weapons; until then the manager stands
// empty.
class CSilkingMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CSilkingMg* create();

protected:
    CSilkingMg() = default;
};
