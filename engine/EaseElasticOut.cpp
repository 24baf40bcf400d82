/*
 * Remaps a wrapped action's progress along a decaying sine that settles at 1.
 */
#include "engine/EaseElasticOut.h"

#include "engine/Create.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseElasticOut* EaseElasticOut::create(ActionInterval* action, float period) {
    auto* made = new EaseElasticOut();
    made->m_period = period;
    return engine::createWith(made, &EaseElasticOut::initWithAction, action);
}

EaseElasticOut* EaseElasticOut::clone() const {
    return EaseElasticOut::create(m_inner->clone(), m_period);
}

float EaseElasticOut::ease(float t) const {
    // With period 0.3 the formula alone would end near 1.0005, so both ends are returned exactly.
    if (t == 0.0f || t == 1.0f) {
        return t;
    }
    const float p = m_period;
    return std::pow(2.0f, -10.0f * t) * std::sin((t - p / 4.0f) * 2.0f * std::numbers::pi_v<float> / p) + 1.0f;
}

}  // namespace engine
