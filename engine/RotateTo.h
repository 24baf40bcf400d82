#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Rotates a node linearly to an angle in degrees, taken literally: from 0,
// 720 is two full turns.
class RotateTo : public ActionInterval {
public:
    // To one angle for both rotations over d seconds, autoreleased.
    static RotateTo* create(float d, float angle);
    // To separate X and Y angles over d seconds, autoreleased.
    static RotateTo* create(float d, float angleX, float angleY);

    RotateTo* clone() const override;
    RotateTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateTo() = default;

private:
    float m_endX = 0.0f;
    float m_endY = 0.0f;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
};

}  // namespace engine
