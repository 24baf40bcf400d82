/*
 * Remaps a wrapped action's progress along a power of two that slows towards the end.
 */
#include "engine/EaseExponentialOut.h"

#include "engine/Create.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseExponentialOut* EaseExponentialOut::create(ActionInterval* action) {
    return engine::createWith(new EaseExponentialOut(), &EaseExponentialOut::initWithAction, action);
}

EaseExponentialOut* EaseExponentialOut::clone() const {
    return EaseExponentialOut::create(m_inner->clone());
}

float EaseExponentialOut::ease(float t) const {
    // Without the special case t = 1 would stop at 1 − 2^−10, about 0.999.
    return t == 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
}

}  // namespace engine
