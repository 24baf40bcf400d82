/*
 * Reuses the hopping move towards a fixed point, working out the vector at start.
 */
#include "engine/JumpTo.h"

#include "engine/Node.h"

namespace engine {

JumpTo* JumpTo::create(float d, const Point& p, float height, int jumps) {
    auto* action = new JumpTo();
    // The zero vector is a placeholder until startWithTarget.
    action->initWithDuration(d, Point(), height, jumps);
    action->m_end = p;
    action->autorelease();
    return action;
}

JumpTo* JumpTo::clone() const {
    return JumpTo::create(m_duration, m_end, m_height, m_jumps);
}

JumpTo* JumpTo::reverse() const {
    return nullptr;
}

void JumpTo::startWithTarget(Node* target) {
    JumpBy::startWithTarget(target);
    // From (30, 20) to (100, 50) the vector is (70, 30).
    m_delta = m_end - target->getPosition();
}

}  // namespace engine
