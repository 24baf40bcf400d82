#include "engine/StackingMove.h"

#include "engine/Node.h"

namespace engine {

void StackingMove::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_start = target->getPosition();
    m_previous = m_start;
}

void StackingMove::placeAtOffset(const Point& offset) {
    if (m_target == nullptr) {
        return;
    }
    m_start += m_target->getPosition() - m_previous;
    const Point next = m_start + offset;
    m_target->setPosition(next);
    m_previous = next;
}

}  // namespace engine
