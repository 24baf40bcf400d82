/*
 * Blends a node's rotation from the value captured by startWithTarget() to fixed end angles,
 * separately for X and Y.
 */
#include "engine/RotateTo.h"

#include "engine/Node.h"

namespace engine {

RotateTo* RotateTo::create(float d, float angle) {
    return create(d, angle, angle);
}

RotateTo* RotateTo::create(float d, float angleX, float angleY) {
    auto* action = new RotateTo();
    action->initWithDuration(d);
    action->m_endX = angleX;
    action->m_endY = angleY;
    action->autorelease();
    return action;
}

RotateTo* RotateTo::clone() const {
    return RotateTo::create(m_duration, m_endX, m_endY);
}

RotateTo* RotateTo::reverse() const {
    // The start rotation belongs to a run, not to the action, so there is nothing to reverse to;
    // callers must expect null.
    return nullptr;
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getRotationX();
    m_startY = target->getRotationY();
}

void RotateTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // No shorter way is sought: from 350 to 10, t = 0.5 gives 180.
    m_target->setRotationX(m_startX + (m_endX - m_startX) * t);
    m_target->setRotationY(m_startY + (m_endY - m_startY) * t);
}

}  // namespace engine
