/*
 * Moves a node along a straight vector with parabolic hops added to its height.
 */
#include "engine/JumpBy.h"

#include <cmath>

#include "engine/Create.h"
#include "engine/Node.h"

namespace engine {

JumpBy* JumpBy::create(float d, const Point& delta, float height, int jumps) {
    return engine::createWith(new JumpBy(), &JumpBy::initWithDuration, d, delta, height, jumps);
}

bool JumpBy::initWithDuration(float d, const Point& delta, float height, int jumps) {
    ActionInterval::initWithDuration(d);
    m_delta = delta;
    m_height = height;
    m_jumps = jumps;
    return true;
}

JumpBy* JumpBy::clone() const {
    return JumpBy::create(m_duration, m_delta, m_height, m_jumps);
}

JumpBy* JumpBy::reverse() const {
    // Only the vector is negated; the hops keep their height and direction.
    return JumpBy::create(m_duration, -m_delta, m_height, m_jumps);
}

void JumpBy::update(float t) {
    // The phase runs from 0 to 1 in each hop: 2 jumps at t = 0.25 give 0.5, where lift equals
    // m_height.
    const float phase = std::fmod(static_cast<float>(m_jumps) * t, 1.0f);
    const float lift = 4.0f * m_height * phase * (1.0f - phase);
    placeAtOffset(Point(m_delta.x * t, m_delta.y * t + lift));
}

}  // namespace engine
