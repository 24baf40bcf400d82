#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Eases out along a quarter sine: sin(tπ/2).
class EaseSineOut : public ActionEase {
public:
    // Eases the action; null (and logged) if it is null or endless.
    static EaseSineOut* create(ActionInterval* action);

    EaseSineOut* clone() const override;
    float ease(float t) const override;

protected:
    EaseSineOut() = default;
};

}  // namespace engine
