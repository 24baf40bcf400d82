/*
 * Sets start and last written position alike, so the first placement sees only movement made since
 * the start.
 */
#include "engine/StackingMove.h"

#include "engine/Node.h"

namespace engine {

void StackingMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
}

}  // namespace engine
