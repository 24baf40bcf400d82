#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The manager of spider attack 14, the gas cloud, found by the spiders under its
// tag. The clouds come with the spiders' weapons; until then the manager stands
// empty.
class CFartMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CFartMg* create();

    // Leaves a gas cloud at the point, with the strength in percent of the
    // cloud's damage. Nothing happens until the clouds come.
    virtual void start(const engine::Point& at, unsigned strength);

protected:
    CFartMg() = default;
};
