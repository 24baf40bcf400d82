#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Fades a node's opacity from 255 to 0: opacity = (byte)(255·(1 − t)).
class FadeOut : public ActionInterval {
public:
    // A fade out over d seconds, autoreleased.
    static FadeOut* create(float d);

    FadeOut* clone() const override;
    void update(float t) override;

protected:
    FadeOut() = default;
};

}  // namespace engine
