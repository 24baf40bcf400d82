#include "engine/EaseSineIn.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    auto* made = new EaseSineIn();
    return finishCreate(made, action);
}

EaseSineIn* EaseSineIn::clone() const {
    return EaseSineIn::create(m_inner->clone());
}

float EaseSineIn::ease(float t) const {
    return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
}

}  // namespace engine
