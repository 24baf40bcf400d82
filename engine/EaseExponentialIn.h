#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Eases in exponentially: 0 at t = 0, else 2^(10(t − 1)).
class EaseExponentialIn : public ActionEase {
public:
    // Eases the action; null (and logged) if it is null or endless.
    static EaseExponentialIn* create(ActionInterval* action);

    EaseExponentialIn* clone() const override;
    float ease(float t) const override;

protected:
    EaseExponentialIn() = default;
};

}  // namespace engine
