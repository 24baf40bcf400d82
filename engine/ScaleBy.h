#pragma once

#include "engine/ScaleTo.h"

namespace engine {

// Scales a node linearly to its start scale times the factors; reverses with 1/f.
class ScaleBy : public ScaleTo {
public:
    // By a uniform factor over d seconds, autoreleased.
    static ScaleBy* create(float d, float factor);
    // By separate X and Y factors over d seconds, autoreleased.
    static ScaleBy* create(float d, float factorX, float factorY);

    ScaleBy* clone() const override;
    ScaleBy* reverse() const override;
    void startWithTarget(Node* target) override;

protected:
    ScaleBy() = default;

private:
    float m_factorX = 1.0f;
    float m_factorY = 1.0f;
};

}  // namespace engine
