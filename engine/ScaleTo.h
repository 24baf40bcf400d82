#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Scales a node linearly from its scale at the start to the given scales.
class ScaleTo : public ActionInterval {
public:
    // To a uniform scale over d seconds, autoreleased.
    static ScaleTo* create(float d, float scale);
    // To separate X and Y scales over d seconds, autoreleased.
    static ScaleTo* create(float d, float scaleX, float scaleY);

    ScaleTo* clone() const override;
    ScaleTo* reverse() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    ScaleTo() = default;
    bool initWithDuration(float d, float scaleX, float scaleY);

    float m_endX = 1.0f;
    float m_endY = 1.0f;
    float m_startX = 1.0f;
    float m_startY = 1.0f;
};

}  // namespace engine
