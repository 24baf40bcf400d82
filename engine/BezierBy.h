#pragma once

#include "engine/StackingMove.h"
#include "engine/Geometry.h"

namespace engine {

// The two control points and the end point of a cubic curve.
struct BezierConfig {
    Point c1;
    Point c2;
    Point end;
};

// Moves a node along a cubic curve from its position, with points relative to
// the start; stacks like MoveBy.
class BezierBy : public StackingMove {
public:
    // A curve over d seconds, autoreleased.
    static BezierBy* create(float d, const BezierConfig& config);

    BezierBy* clone() const override;
    BezierBy* reverse() const override;
    void update(float t) override;

protected:
    BezierBy() = default;
    bool initWithDuration(float d, const BezierConfig& config);

    BezierConfig m_config;
};

}  // namespace engine
