#pragma once

#include "engine/Layer.h"

namespace engine {
class Touch;
}

// The manager of item 12, the laser: while it is the tool, a swipe across the field
// fires a beam along the swipe's line that kills the flies near it. Its touch
// handler (targeted, priority 1, swallowing) takes a field touch only while the
// laser is the tool choice and the equipped item. The shots come with the item;
// until then a touch for it is taken and does nothing.
class CLaserGunMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CLaserGunMg* create();

    // Initialises the layer and turns its touch handler on.
    bool init() override;
    // Takes the touch only while the item is the tool.
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    CLaserGunMg() = default;
};
