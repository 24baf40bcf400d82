#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Eases out exponentially: 1 at t = 1, else 1 − 2^(−10t).
class EaseExponentialOut : public ActionEase {
public:
    // Eases the action; null (and logged) if it is null or endless.
    static EaseExponentialOut* create(ActionInterval* action);

    EaseExponentialOut* clone() const override;
    float ease(float t) const override;

protected:
    EaseExponentialOut() = default;
};

}  // namespace engine
