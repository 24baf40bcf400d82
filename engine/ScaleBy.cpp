/*
 * Turns factors into absolute end scales at each start and leaves the blending to
 * ScaleTo::update().
 */
#include "engine/ScaleBy.h"

#include "engine/Node.h"

namespace engine {

ScaleBy* ScaleBy::create(float d, float factor) {
    return create(d, factor, factor);
}

ScaleBy* ScaleBy::create(float d, float factorX, float factorY) {
    auto* action = new ScaleBy();
    action->initWithDuration(d, factorX, factorY);
    action->m_factorX = factorX;
    action->m_factorY = factorY;
    action->autorelease();
    return action;
}

ScaleBy* ScaleBy::clone() const {
    return ScaleBy::create(m_duration, m_factorX, m_factorY);
}

ScaleBy* ScaleBy::reverse() const {
    return ScaleBy::create(m_duration, 1.0f / m_factorX, 1.0f / m_factorY);
}

void ScaleBy::startWithTarget(Node* target) {
    ScaleTo::startWithTarget(target);
    // The base call must come first, as it reads the start scale. This replaces the bare factors
    // that create() put there: start 2 with factor 1.5 ends at 3.
    m_endX = m_startX * m_factorX;
    m_endY = m_startY * m_factorY;
}

}  // namespace engine
