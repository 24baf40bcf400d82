/*
 * Blends a node's X and Y scale from the values captured by startWithTarget() to the end values
 * set at creation. The fields are shared with subclasses, which may replace the end values once
 * the start is known.
 */
#include "engine/ScaleTo.h"

#include "engine/Create.h"
#include "engine/Node.h"

namespace engine {

ScaleTo* ScaleTo::create(float d, float scale) {
    return create(d, scale, scale);
}

ScaleTo* ScaleTo::create(float d, float scaleX, float scaleY) {
    return engine::createWith(new ScaleTo(), &ScaleTo::initWithDuration, d, scaleX, scaleY);
}

bool ScaleTo::initWithDuration(float d, float scaleX, float scaleY) {
    ActionInterval::initWithDuration(d);
    m_endX = scaleX;
    m_endY = scaleY;
    return true;
}

ScaleTo* ScaleTo::clone() const {
    return ScaleTo::create(m_duration, m_endX, m_endY);
}

ScaleTo* ScaleTo::reverse() const {
    // The scale to return to is unknown before a start, so callers must expect null.
    return nullptr;
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_startX = target->getScaleX();
    m_startY = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (m_target == nullptr) {
        return;
    }
    // From 1 to 3, t = 0.25 gives 1.5.
    m_target->setScaleX(m_startX + (m_endX - m_startX) * t);
    m_target->setScaleY(m_startY + (m_endY - m_startY) * t);
}

}  // namespace engine
