#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Eases in along a quarter cosine: 1 − cos(tπ/2).
class EaseSineIn : public ActionEase {
public:
    // Eases the action; null (and logged) if it is null or endless.
    static EaseSineIn* create(ActionInterval* action);

    EaseSineIn* clone() const override;
    float ease(float t) const override;

protected:
    EaseSineIn() = default;
};

}  // namespace engine
