#pragma once

#include <vector>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

class Texture2D;

// A fading trail behind a moving node. Each update ages the points it holds,
// drops those older than the fade time, and records the streak's position as a
// new point when it lies at least the minimum segment from the last one. The
// update runs every frame while the streak is in the scene; the game may also
// call update(dt) itself.
class MotionStreak : public Node {
public:
    // A streak; null for a negative fade time or segment.
    static MotionStreak* create(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);
    ~MotionStreak() override;

    void onEnter() override;
    void update(float dt) override;

    // The recorded points, oldest first, in the parent's space.
    std::vector<Point> getPoints() const;
    // Forgets every point.
    void reset();

    float getFadeTime() const { return m_fade; }
    float getMinSegment() const { return m_minSeg; }
    float getStroke() const { return m_stroke; }
    // The texture of the trail, retained; may be null.
    Texture2D* getTexture() const { return m_texture; }

private:
    struct TrailPoint {
        Point position;
        float age = 0.0f;
    };

    MotionStreak() = default;
    bool init(float fade, float minSeg, float stroke, const Color3B& color, Texture2D* texture);

    float m_fade = 0.0f;
    float m_minSeg = 0.0f;
    float m_stroke = 0.0f;
    Texture2D* m_texture = nullptr;
    std::vector<TrailPoint> m_points;
};

}  // namespace engine
