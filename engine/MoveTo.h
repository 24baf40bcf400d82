#pragma once

#include "engine/MoveBy.h"

namespace engine {

// Moves a node to a point; the vector is taken from the position at the start.
class MoveTo : public MoveBy {
public:
    // A move to p over d seconds, autoreleased.
    static MoveTo* create(float d, const Point& p);

    MoveTo* clone() const override;
    MoveTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    MoveTo() = default;

private:
    Point m_end;
};

}  // namespace engine
