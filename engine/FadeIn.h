#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Fades a node's opacity from 0 to 255: opacity = (byte)(255·t).
class FadeIn : public ActionInterval {
public:
    // A fade in over d seconds, autoreleased.
    static FadeIn* create(float d);

    FadeIn* clone() const override;
    void update(float t) override;

protected:
    FadeIn() = default;
};

}  // namespace engine
