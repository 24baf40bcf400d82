#pragma once

#include "engine/Layer.h"

namespace engine {
class Touch;
}

// The manager of item 10, the magnet: while it is the tool, a finger on the
// field drags a magnet that picks up the flies it touches and kills them when it
// lets go. Its touch handler (targeted, priority 1, swallowing) takes a field
// touch only while the magnet is the tool choice. The magnets and the use's
// window come with the item; until then a touch for it is taken and does nothing.
class CElectromagneticBurstMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CElectromagneticBurstMg* create();

    // Initialises the layer and turns its touch handler on.
    bool init() override;
    // Takes the touch only while the item is the tool.
    bool onTouchBegan(engine::Touch* touch) override;

protected:
    CElectromagneticBurstMg() = default;
};
