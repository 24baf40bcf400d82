/*
 * Keeps a trail of positions with their ages, refreshed by update, which onEnter schedules. New
 * points go to the back and all points age by the same step, so the list runs from oldest to
 * newest.
 */
#include "engine/MotionStreak.h"

#include <algorithm>

#include "engine/Create.h"
#include "engine/Texture2D.h"

namespace engine {

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    return engine::createWith(new MotionStreak(), &MotionStreak::init, fade, minSeg, stroke, color, texture);
}

MotionStreak::~MotionStreak() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

bool MotionStreak::init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture) {
    // The negated comparisons refuse NaN as well as negative values; 0 passes for both.
    if (!(fade >= 0) || !(minSeg >= 0) || !Node::init()) {
        return false;
    }
    m_fade = fade;
    m_minSeg = minSeg;
    m_stroke = stroke;
    setColor(color);
    if (texture != nullptr) {
        texture->retain();
        m_texture = texture;
    }
    return true;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void MotionStreak::update(float dt) {
    for (TrailPoint& point : m_points) {
        point.age += dt;
    }
    const float fade = m_fade;
    // With a fade time of 0.5, a point aged 0.5 stays and one aged 0.6 goes.
    m_points.erase(
        std::remove_if(m_points.begin(), m_points.end(), [fade](const TrailPoint& point) { return point.age > fade; }),
        m_points.end());
    const Point here = getPosition();
    // Expiry comes first, so a resting streak whose last point has just gone records its place
    // anew. A minimum segment of 0 adds a point at every update, even at rest.
    if (m_points.empty() || m_points.back().position.distance(here) >= m_minSeg) {
        m_points.push_back({here, 0.0f});
    }
}

std::vector<Point> MotionStreak::getPoints() const {
    std::vector<Point> points;
    points.reserve(m_points.size());
    for (const TrailPoint& point : m_points) {
        points.push_back(point.position);
    }
    return points;
}

void MotionStreak::reset() {
    m_points.clear();
}

}  // namespace engine
