/*
 * Remaps a wrapped action's progress by raising it to the inverse of a stored rate.
 */
#include "engine/EaseOut.h"

#include "engine/Create.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    auto* made = new EaseOut();
    made->m_rate = rate;
    return engine::createWith(made, &EaseOut::initWithAction, action);
}

EaseOut* EaseOut::clone() const {
    return EaseOut::create(m_inner->clone(), m_rate);
}

float EaseOut::ease(float t) const {
    // A rate of 2 turns 0.25 into 0.5.
    return std::pow(t, 1.0f / m_rate);
}

}  // namespace engine
