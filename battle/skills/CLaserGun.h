#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace engine

// One shot of the laser item, a full-screen layer at its manager's origin. The
// swipe from start to end gives the line y = m_fSlope x + m_fIntercept; the beam
// is drawn along it from where the line enters the 960 x 640 field on the side the
// swipe comes from. A swipe without horizontal movement is the vertical line
// x = start x, entering at the top when the swipe goes down and at the bottom
// otherwise. The shot kills at once, with fire and ashes, every live fly other
// than a boss that lies strictly within 150 px above or below the line (never for
// a vertical line), or whose position lies in the bounding box of the still beam
// m_pBeamBox (rotation included); every other live fly but a boss only shows a
// hit. The kills count for the battle's best kill of one use and for the laser's
// effect record; the shot ends the item's use on the HUD button at once and marks
// the laser's tutorial seen. The beam plays, fades and then the shot empties and
// hides itself.
class CLaserGun : public engine::Layer {
public:
    // A new shot, autoreleased; null on failure.
    static CLaserGun* create();

    // Draws the beam along the swipe and fires; false when a picture is missing.
    bool start(const engine::Point& start, const engine::Point& end);
    // The swipe's direction in degrees: atan2(start.x - end.x, start.y - end.y).
    static float getPointAngle(const engine::Point& start, const engine::Point& end);
    // Stores the swipe's line and answers where it enters the field on the side
    // the swipe comes from; the third argument is not used.
    engine::Point getPointStart(const engine::Point& start, const engine::Point& end, float unused);
    // Whether the point lies strictly within 150 px above or below the line.
    static bool _ScopeCalculate(float slope, float intercept, const engine::Point& point);
    // The shot's kills and hits, while the battle runs.
    void _castEffect();
    // The spreading glow, 0.9 s after the shot.
    void _scheSpread(float dt);
    // The beam has faded: the shot hides and its children go.
    void OnRemoveSkill(engine::Node* node);

    engine::Sprite* m_pBeam = nullptr;
    engine::Sprite* m_pBeamBox = nullptr;
    engine::ParticleSystem* m_pSpread = nullptr;
    float m_fAngle = 0.0f;
    engine::Point m_ptStart;
    engine::Point m_ptEnd;
    float m_fSlope = 0.0f;
    float m_fIntercept = 0.0f;
    // The swipe had no horizontal movement: the line is x = m_ptStart.x.
    bool m_bVertical = false;

protected:
    CLaserGun() = default;

private:
    // Whether the shot kills the fly at the point.
    bool _isInBeam(const engine::Point& point) const;
};
