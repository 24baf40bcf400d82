/*
 * Tracks a finger's start, previous and current points, which are equal until the first moveTo, so
 * the delta starts at zero.
 */
#include "engine/Touch.h"

namespace engine {

Touch::Touch(int id, const Point& start, float viewHeight)
    : m_id(id), m_start(start), m_previous(start), m_location(start), m_viewHeight(viewHeight) {}

Point Touch::getDelta() const {
    return Point(m_location.x - m_previous.x, m_location.y - m_previous.y);
}

Point Touch::getLocationInView() const {
    // With a view height of 640, y = 100 becomes 540.
    return Point(m_location.x, m_viewHeight - m_location.y);
}

void Touch::moveTo(const Point& location) {
    m_previous = m_location;
    m_location = location;
}

}  // namespace engine
