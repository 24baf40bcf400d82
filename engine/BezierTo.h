#pragma once

#include "engine/BezierBy.h"

namespace engine {

// Moves a node along a cubic curve through absolute points, made relative at the start.
class BezierTo : public BezierBy {
public:
    // A curve over d seconds, autoreleased.
    static BezierTo* create(float d, const BezierConfig& config);

    BezierTo* clone() const override;
    BezierTo* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    BezierTo() = default;

private:
    BezierConfig m_absolute;
};

}  // namespace engine
