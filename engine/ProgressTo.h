#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage linearly from its value at the start to a target.
class ProgressTo : public ActionInterval {
public:
    // Over duration seconds to the percentage.
    static ProgressTo* create(float duration, float percentage);

    ProgressTo* clone() const override;
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    ProgressTo() = default;

    float m_to = 0.0f;
    float m_from = 0.0f;
};

}  // namespace engine
