/*
 * Remaps a wrapped action's progress along a power of two that starts slowly.
 */
#include "engine/EaseExponentialIn.h"

#include "engine/Create.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseExponentialIn* EaseExponentialIn::create(ActionInterval* action) {
    return engine::createWith(new EaseExponentialIn(), &EaseExponentialIn::initWithAction, action);
}

EaseExponentialIn* EaseExponentialIn::clone() const {
    return EaseExponentialIn::create(m_inner->clone());
}

float EaseExponentialIn::ease(float t) const {
    // The power alone gives 2^−10, about 0.001, at t = 0, hence the special case.
    return t == 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
}

}  // namespace engine
