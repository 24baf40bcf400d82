#pragma once

#include "engine/Geometry.h"

#include <vector>

namespace engine {

// A node that clips what lies inside it (a scroll view). The touch dispatcher
// skips handlers inside a clipping area when the touch starts outside its world
// rect, and asks the area's own handler before those of its descendants.
class ClippingArea {
public:
    ClippingArea();
    ClippingArea(const ClippingArea&) = delete;
    ClippingArea& operator=(const ClippingArea&) = delete;
    virtual ~ClippingArea();

    // Every clipping area alive, oldest first; the dispatcher finds them here
    // instead of testing the type of every node on every press.
    static const std::vector<ClippingArea*>& all();

    // Whether the area currently limits the touches of the handlers inside it.
    virtual bool clipsTouches() const = 0;
    // The area's clipping rect in world (design) space.
    virtual Rect touchClipWorldRect() const = 0;
};

}  // namespace engine
