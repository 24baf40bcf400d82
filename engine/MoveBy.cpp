#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float d, const Point& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(d, delta);
    action->autorelease();
    return action;
}

bool MoveBy::initWithDuration(float d, const Point& delta) {
    ActionInterval::initWithDuration(d);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(m_duration, -m_delta);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
}

void MoveBy::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    m_start += m_target->getPosition() - m_previous;
    const Point next = m_start + m_delta * t;
    m_target->setPosition(next);
    m_previous = next;
}

}  // namespace engine
