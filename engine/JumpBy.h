#pragma once

#include "engine/StackingMove.h"
#include "engine/Geometry.h"

namespace engine {

// Moves a node by a vector in n hops of height h (h may be negative); stacks like MoveBy.
class JumpBy : public StackingMove {
public:
    // n jumps of height h over d seconds, ending delta away, autoreleased.
    static JumpBy* create(float d, const Point& delta, float height, int jumps);

    JumpBy* clone() const override;
    JumpBy* reverse() const override;
    void update(float t) override;

protected:
    JumpBy() = default;
    bool initWithDuration(float d, const Point& delta, float height, int jumps);

    Point m_delta;
    float m_height = 0.0f;
    int m_jumps = 1;
};

}  // namespace engine
