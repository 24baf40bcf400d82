#pragma once

#include "engine/StackingMove.h"
#include "engine/Geometry.h"

namespace engine {

// Moves a node by a vector. Moves on one node stack: before each write the
// start takes in whatever else moved the node since the last write.
class MoveBy : public StackingMove {
public:
    // A move by delta over d seconds, autoreleased.
    static MoveBy* create(float d, const Point& delta);

    MoveBy* clone() const override;
    MoveBy* reverse() const override;
    void update(float t) override;

protected:
    MoveBy() = default;
    bool initWithDuration(float d, const Point& delta);

    Point m_delta;
};

}  // namespace engine
