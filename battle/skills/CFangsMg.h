#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

class CFlyBase;

// The manager of spider attack 13, the bite, found by the spiders under its tag.
// The bites come with the spiders' weapons; until then the manager stands empty.
class CFangsMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CFangsMg* create();

    // Bites the fly for a spider standing at from, with the strength in percent
    // of the bite's damage. Nothing happens until the bites come.
    virtual void start(const engine::Point& from, CFlyBase* fly, unsigned strength);

protected:
    CFangsMg() = default;
};
