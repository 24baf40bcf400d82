/*
 * Interpolates between two stored percentages and hands the result to the target when that is a
 * ProgressTimer.
 */
#include "engine/ProgressFromTo.h"

#include "engine/ProgressTimer.h"

namespace engine {

ProgressFromTo* ProgressFromTo::create(float duration, float fromPercentage, float toPercentage) {
    auto* action = new ProgressFromTo();
    action->initWithDuration(duration);
    action->m_from = fromPercentage;
    action->m_to = toPercentage;
    action->autorelease();
    return action;
}

ProgressFromTo* ProgressFromTo::clone() const {
    return create(m_duration, m_from, m_to);
}

void ProgressFromTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) {
        // From 20 to 80, t = 0.25 gives 20 + 60 * 0.25 = 35.
        timer->setPercentage(m_from + (m_to - m_from) * t);
    }
}

}  // namespace engine
