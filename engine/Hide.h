#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Hides a node (its own visibility flag).
class Hide : public ActionInstant {
public:
    // A new action, autoreleased.
    static Hide* create();

    Hide* clone() const override;
    void update(float t) override;

protected:
    Hide() = default;
};

}  // namespace engine
