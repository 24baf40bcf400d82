#pragma once

#include "engine/Layer.h"

namespace engine {
class Touch;
}

// The border mask laid over every scene but the logo: frame pictures over the bands
// the screen adapter added around the 960 x 640 area, and a swallowing touch handler
// that takes every touch falling outside that area, so nothing outside it reacts.
class CKXScreenMask : public engine::Layer {
public:
    // A new mask, autoreleased; null on failure.
    static CKXScreenMask* create();

    // Adds the frame pictures of the bands and switches touches on.
    bool init() override;

    // Whether a touch at the world point gets past the mask: strictly inside the
    // centred area, since the mask takes its edges and everything beyond.
    static bool letsThrough(const engine::Point& world);

    // Refuses touches strictly inside the centred area and claims all others.
    bool onTouchBegan(engine::Touch* touch) override;
    // Nothing: a claimed touch only needs to be kept from the others.
    void onTouchMoved(engine::Touch* touch) override;
    // Nothing.
    void onTouchEnded(engine::Touch* touch) override;

private:
    // Adds one frame picture with its lower-left corner at the point.
    void _addFrame(const char* image, float x, float y, bool flipX, bool flipY);
};
