#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Waits; does nothing to its node.
class DelayTime : public ActionInterval {
public:
    // A wait of d seconds, autoreleased.
    static DelayTime* create(float d);

    DelayTime* clone() const override;
    DelayTime* reverse() const override;

protected:
    DelayTime() = default;
};

}  // namespace engine
