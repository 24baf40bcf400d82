#pragma once

#include "engine/JumpBy.h"

namespace engine {

// Jumps a node to a point; the vector is taken from the position at the start.
class JumpTo : public JumpBy {
public:
    // n jumps of height h over d seconds, ending at p, autoreleased.
    static JumpTo* create(float d, const Point& p, float height, int jumps);

    JumpTo* clone() const override;
    JumpTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    JumpTo() = default;

private:
    Point m_end;
};

}  // namespace engine
