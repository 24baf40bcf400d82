/*
 * Turns a move to a fixed point into a MoveBy whose vector is worked out when the action starts.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

MoveTo* MoveTo::create(float d, const Point& p) {
    auto* action = new MoveTo();
    action->initWithDuration(d, Point());
    action->m_end = p;
    action->autorelease();
    return action;
}

MoveTo* MoveTo::clone() const {
    return MoveTo::create(m_duration, m_end);
}

MoveTo* MoveTo::reverse() const {
    // The end point alone does not tell where the move began, so callers must expect null.
    return nullptr;
}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // An end of (50, 0) and a node at (20, 10) give (30, -10).
    m_delta = m_end - target->getPosition();
}

}  // namespace engine
