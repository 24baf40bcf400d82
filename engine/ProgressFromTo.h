#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Moves a progress timer's percentage linearly between two given values.
class ProgressFromTo : public ActionInterval {
public:
    // Over duration seconds from one percentage to another.
    static ProgressFromTo* create(float duration, float fromPercentage, float toPercentage);

    ProgressFromTo* clone() const override;
    void update(float t) override;

private:
    ProgressFromTo() = default;

    float m_from = 0.0f;
    float m_to = 0.0f;
};

}  // namespace engine
