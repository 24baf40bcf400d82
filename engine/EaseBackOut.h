#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Overshoots a little, then comes back: u²(2.70158u + 1.70158) + 1 with u = t − 1.
class EaseBackOut : public ActionEase {
public:
    // Eases the action; null (and logged) if it is null or endless.
    static EaseBackOut* create(ActionInterval* action);

    EaseBackOut* clone() const override;
    float ease(float t) const override;

protected:
    EaseBackOut() = default;
};

}  // namespace engine
