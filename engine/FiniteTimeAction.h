#pragma once

#include "engine/Action.h"

namespace engine {

// An action with a known duration in seconds.
class FiniteTimeAction : public Action {
public:
    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override;

    // The duration in seconds.
    float getDuration() const { return m_duration; }
    void setDuration(float duration) { m_duration = duration; }

protected:
    FiniteTimeAction() = default;

    float m_duration = 0.0f;
};

}  // namespace engine
