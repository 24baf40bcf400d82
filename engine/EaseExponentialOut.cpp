#include "engine/EaseExponentialOut.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    auto* made = new EaseExponentialOut();
    return finishCreate(made, action);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return EaseExponentialOut::create(m_inner->clone());
}

float EaseExponentialOut::ease(float t) const {
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

}  // namespace engine
