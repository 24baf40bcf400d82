#pragma once

#include "engine/Node.h"

namespace engine {

// The root of a tree shown by the director. Window-sized, anchor (0.5, 0.5)
// ignored for positioning, so its position is its lower-left corner.
class Scene : public Node {
public:
    // A new window-sized scene, autoreleased, or null if init fails.
    static Scene* create();

    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
