/*
 * Evaluates a cubic curve for each axis and hands the point to placeAtOffset as an offset from the
 * start. The start itself is the curve's first point, fixed at 0, so its term is left out of the
 * sum.
 */
#include "engine/BezierBy.h"

#include "engine/Create.h"
#include "engine/Node.h"

namespace engine {
namespace {

// One coordinate of the cubic curve from 0 through b and c to d.
float cubic(float b, float c, float d, float t) {
    const float u = 1.0f - t;
    return 3.0f * t * u * u * b + 3.0f * t * t * u * c + t * t * t * d;
}

}  // namespace

BezierBy* BezierBy::create(float d, const BezierConfig& config) {
    return engine::createWith(new BezierBy(), &BezierBy::initWithDuration, d, config);
}

bool BezierBy::initWithDuration(float d, const BezierConfig& config) {
    ActionInterval::initWithDuration(d);
    m_config = config;
    return true;
}

BezierBy* BezierBy::clone() const {
    return BezierBy::create(m_duration, m_config);
}

BezierBy* BezierBy::reverse() const {
    const BezierConfig& c = m_config;
    // Seen from the old end, the control points swap and each is taken relative to that end: x
    // values 10, 25, 30 become -5, -20, -30.
    return BezierBy::create(m_duration, {c.c2 - c.end, c.c1 - c.end, -c.end});
}

void BezierBy::update(float t) {
    const BezierConfig& c = m_config;
    placeAtOffset(Point(cubic(c.c1.x, c.c2.x, c.end.x, t), cubic(c.c1.y, c.c2.y, c.end.y, t)));
}

}  // namespace engine
