/*
 * Keeps the absolute points apart from the relative ones that BezierBy plays, and works out the
 * relative set from the node's position at each start, so a clone started elsewhere still ends at
 * the same point.
 */
#include "engine/BezierTo.h"

#include "engine/Node.h"

namespace engine {

BezierTo* BezierTo::create(float d, const BezierConfig& config) {
    auto* action = new BezierTo();
    action->initWithDuration(d, config);
    action->m_absolute = config;
    action->autorelease();
    return action;
}

BezierTo* BezierTo::clone() const {
    return BezierTo::create(m_duration, m_absolute);
}

// Always null, so a caller must check the result.
BezierTo* BezierTo::reverse() const {
    return nullptr;
}

void BezierTo::startWithTarget(Node* target) {
    BezierBy::startWithTarget(target);
    const Point s = target->getPosition();
    m_config = {m_absolute.c1 - s, m_absolute.c2 - s, m_absolute.end - s};
}

}  // namespace engine
