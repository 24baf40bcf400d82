#include "engine/ActionInterval.h"

#include <algorithm>
#include <cmath>

namespace engine {

ActionInterval* ActionInterval::reverse() const {
    return nullptr;
}

bool ActionInterval::initWithDuration(float duration) {
    m_duration = std::isfinite(duration) && duration > 0.0f ? duration : 0.0f;
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_elapsed = 0;
}

void ActionInterval::step(float dt) {
    // The first step counts its whole dt: an action run during a frame starts
    // moving in the next one as if it had started at its beginning.
    m_elapsed += std::isfinite(dt) ? std::max(0.0, static_cast<double>(dt)) : 0.0;
    update(progress());
}

bool ActionInterval::isDone() const {
    return m_elapsed >= m_duration - kEndTolerance;
}

float ActionInterval::progress() const {
    // The end rule itself, not the virtual isDone: the action manager already
    // asks that once after every step.
    if (ActionInterval::isDone()) {
        return 1.0f;
    }
    return static_cast<float>(std::clamp(m_elapsed / m_duration, 0.0, 1.0));
}

}  // namespace engine
