#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration. Each step adds dt to the elapsed time
// (the first step counts its full dt) and calls update(t) with
// t = min(1, elapsed / duration); the action ends at exactly t = 1 once the
// elapsed time reaches the duration (within 1 µs). Subclasses override
// update(t) and, to capture start values, startWithTarget (calling the base).
class ActionInterval : public FiniteTimeAction {
public:
    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;

    // The seconds run so far.
    float getElapsed() const { return static_cast<float>(m_elapsed); }
    double getElapsedExact() const { return m_elapsed; }
    // The progress the next update gets: min(1, elapsed / duration), 1 once done.
    float progress() const;

protected:
    ActionInterval() = default;
    // Sets the duration; a negative or NaN one counts as 0.
    bool initWithDuration(float duration);

    // The seconds before the end at which the action counts as finished.
    static constexpr double kEndTolerance = 1e-6;

    double m_elapsed = 0;
};

}  // namespace engine
