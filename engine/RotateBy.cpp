/*
 * Turns a node by adding a share of fixed X and Y angles to the rotation it had at the start.
 * startWithTarget() has to capture that rotation before update() runs; each update is computed
 * from it, so rounding errors do not add up.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

RotateBy* RotateBy::create(float d, float angle) {
    return create(d, angle, angle);
}

RotateBy* RotateBy::create(float d, float angleX, float angleY) {
    auto* action = new RotateBy();
    action->initWithDuration(d);
    action->m_angleX = angleX;
    action->m_angleY = angleY;
    action->autorelease();
    return action;
}

RotateBy* RotateBy::clone() const {
    return RotateBy::create(m_duration, m_angleX, m_angleY);
}

RotateBy* RotateBy::reverse() const {
    return RotateBy::create(m_duration, -m_angleX, -m_angleY);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getRotationX();
    m_startY = target->getRotationY();
}

void RotateBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // From 30 with an angle of 90, t = 0.5 gives 75.
    m_target->setRotationX(m_startX + m_angleX * t);
    m_target->setRotationY(m_startY + m_angleY * t);
}

}  // namespace engine
