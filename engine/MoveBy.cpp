/*
 * Moves a node along a vector by scaling it with the progress t; reverse negates the vector.
 */
#include "engine/MoveBy.h"

#include "engine/Create.h"
#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float d, const Point& delta) {
    return engine::createWith(new MoveBy(), &MoveBy::initWithDuration, d, delta);
}

bool MoveBy::initWithDuration(float d, const Point& delta) {
    ActionInterval::initWithDuration(d);
    m_delta = delta;
    return true;
}

MoveBy* MoveBy::clone() const {
    return MoveBy::create(m_duration, m_delta);
}

MoveBy* MoveBy::reverse() const {
    return MoveBy::create(m_duration, -m_delta);
}

void MoveBy::update(float t) {
    // An offset from the start, not a step: delta (100, 40) at t = 0.25 gives (25, 10).
    placeAtOffset(m_delta * t);
}

}  // namespace engine
