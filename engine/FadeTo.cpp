/*
 * Blends a target's opacity from the value read at start to a stored one, so start must precede
 * update.
 */
#include "engine/FadeTo.h"

#include "engine/Node.h"

namespace engine {

FadeTo* FadeTo::create(float d, std::uint8_t opacity) {
    auto* action = new FadeTo();
    action->initWithDuration(d);
    action->m_to = opacity;
    action->autorelease();
    return action;
}

FadeTo* FadeTo::clone() const {
    return FadeTo::create(m_duration, m_to);
}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getOpacity();
}

void FadeTo::update(float t) {
    if (m_target != nullptr) {
        const float from = m_from;
        // The difference may be negative: from 200 to 100 at t = 0.5 gives 150.
        m_target->setOpacity(static_cast<std::uint8_t>(from + (static_cast<float>(m_to) - from) * t));
    }
}

}  // namespace engine
