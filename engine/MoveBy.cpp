#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

MoveBy* MoveBy::create(float d, const Point& delta) {
    auto* action = new MoveBy();
    action->initWithDuration(d, delta);
    action->autorelease();
    return action;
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
    placeAtOffset(m_delta * t);
}

}  // namespace engine
