/*
 * Wraps an action and bends its progress past the end and back.
 */
#include "engine/EaseBackOut.h"

#include "engine/Create.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return engine::createWith(new EaseBackOut(), &EaseBackOut::initWithAction, action);
}

EaseBackOut* EaseBackOut::clone() const {
    return EaseBackOut::create(m_inner->clone());
}

float EaseBackOut::ease(float t) const {
    const float u = t - 1.0f;
    // At t = 0 this is -1 + 1 = 0, at 0.5 about 1.09, and at 1 exactly 1.
    return u * u * (2.70158f * u + 1.70158f) + 1.0f;
}

}  // namespace engine
