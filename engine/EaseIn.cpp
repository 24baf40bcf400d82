/*
 * Remaps a wrapped action's progress by raising it to a stored rate.
 */
#include "engine/EaseIn.h"

#include "engine/Create.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    auto* made = new EaseIn();
    made->m_rate = rate;
    return engine::createWith(made, &EaseIn::initWithAction, action);
}

EaseIn* EaseIn::clone() const {
    return EaseIn::create(m_inner->clone(), m_rate);
}

float EaseIn::ease(float t) const {
    // A rate of 2 turns 0.5 into 0.25; 1 keeps progress linear.
    return std::pow(t, m_rate);
}

}  // namespace engine
