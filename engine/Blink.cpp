/*
 * Works out a node's visibility from the progress t alone, and puts back the visibility saved at
 * the start when it stops.
 */
#include "engine/Blink.h"

#include <cmath>

#include "engine/Node.h"

namespace engine {

Blink* Blink::create(float d, int blinks) {
    auto* action = new Blink();
    action->initWithDuration(d);
    // Kept at 1 or more because update divides by it.
    action->m_blinks = blinks > 0 ? blinks : 1;
    action->autorelease();
    return action;
}

Blink* Blink::clone() const {
    return Blink::create(m_duration, m_blinks);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_originalVisible = target->isVisible();
}

void Blink::stop() {
    if (m_target != nullptr) {
        m_target->setVisible(m_originalVisible);
    }
    ActionInterval::stop();
}

void Blink::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    const float slice = 1.0f / static_cast<float>(m_blinks);
    // With 2 blinks a slice is 0.5, so t = 0.1 hides the node and t = 0.3 shows it.
    m_target->setVisible(std::fmod(t, slice) > slice / 2.0f);
}

}  // namespace engine
