/*
 * Moves a ProgressTimer from the percentage it shows when the action starts to a stored one.
 */
#include "engine/ProgressTo.h"

#include "engine/ProgressTimer.h"

namespace engine {

ProgressTo* ProgressTo::create(float duration, float percentage) {
    auto* action = new ProgressTo();
    action->initWithDuration(duration);
    action->m_to = percentage;
    action->autorelease();
    return action;
}

ProgressTo* ProgressTo::clone() const {
    return create(m_duration, m_to);
}

void ProgressTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* timer = dynamic_cast<ProgressTimer*>(target);
    // Read at each start, so a clone needs only the end value. From 40 to 100, t = 0.5 gives 70.
    m_from = timer != nullptr ? timer->getPercentage() : 0.0f;
}

void ProgressTo::update(float t) {
    if (auto* timer = dynamic_cast<ProgressTimer*>(m_target)) {
        timer->setPercentage(m_from + (m_to - m_from) * t);
    }
}

}  // namespace engine
