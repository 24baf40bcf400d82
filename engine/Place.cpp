/*
 * Sets the target's position to the stored point on every update, ignoring progress; a clone
 * carries the same point.
 */
#include "engine/Place.h"

#include "engine/Node.h"

namespace engine {

Place* Place::create(const Point& p) {
    auto* action = new Place();
    action->m_position = p;
    action->autorelease();
    return action;
}

Place* Place::clone() const {
    return Place::create(m_position);
}

void Place::update(float /*t*/) {
    if (m_target != nullptr) {
        m_target->setPosition(m_position);
    }
}

}  // namespace engine
