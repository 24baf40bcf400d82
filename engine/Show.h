#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Shows a node (its own visibility flag).
class Show : public ActionInstant {
public:
    // A new action, autoreleased.
    static Show* create();

    Show* clone() const override;
    void update(float t) override;

protected:
    Show() = default;
};

}  // namespace engine
