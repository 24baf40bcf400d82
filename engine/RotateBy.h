#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Rotates a node by an angle in degrees clockwise.
class RotateBy : public ActionInterval {
public:
    // By one angle for both rotations over d seconds, autoreleased.
    static RotateBy* create(float d, float angle);
    // By separate X and Y angles over d seconds, autoreleased.
    static RotateBy* create(float d, float angleX, float angleY);

    RotateBy* clone() const override;
    RotateBy* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    RotateBy() = default;

private:
    float m_angleX = 0.0f;
    float m_angleY = 0.0f;
    float m_startX = 0.0f;
    float m_startY = 0.0f;
};

}  // namespace engine
