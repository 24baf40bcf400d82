#pragma once

#include "engine/ActionInterval.h"
#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

// The base of the actions that move a node along a path from where it started.
// Such moves stack: before each write the start takes in whatever else moved the
// node since this action's last write, so moves, jumps and curves on one node add up.
class StackingMove : public ActionInterval {
public:
    // Takes the node's position as the start of the path.
    void startWithTarget(Node* target) override;

protected:
    StackingMove() = default;
    // Puts the node at the (stacked) start plus the path's offset at this moment.
    // Inline: every move, jump and curve calls it in each of its steps.
    void placeAtOffset(const Point& offset) {
        if (m_target == nullptr) {
            return;
        }
        m_start += m_target->getPosition() - m_previous;
        const Point next = m_start + offset;
        m_target->setPosition(next);
        m_previous = next;
    }

private:
    Point m_start;
    Point m_previous;
};

}  // namespace engine
