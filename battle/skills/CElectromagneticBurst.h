#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// One magnet of the magnet item, a full-screen layer at its manager's origin.
// Put down under a finger, it follows the finger and every frame catches the live
// flies other than bosses within 30 px of it (their own radius added); a caught
// fly is electrified and carried along with the magnet. After three counted
// seconds, or when asked, the magnet releases once: the flies being carried die,
// their number counts for the battle's best kill of one use and for the magnet's
// effect record, the release plays and the magnet's tutorial is marked seen.
// When the finger is lifted the magnet also fades out over 5.0 s and leaves its
// parent.
class CElectromagneticBurst : public engine::Layer {
public:
    // A new magnet, autoreleased; null when its picture is missing.
    static CElectromagneticBurst* create();

    // Makes the looping magnet picture.
    bool init() override;

    // The finger is at the point: the magnet goes there and, the first time,
    // starts catching. Nothing once released.
    void paster(const engine::Point& point);
    // The per-frame step: the catch, then the holding count.
    void updatePaster(float dt);
    // Whether the finger stayed where it was at the end of the last frame.
    bool _isPointSame() const;
    // The release, once: the carried flies die.
    void onsetEffect();
    // The finger is lifted: the release if not yet, then the fade and removal.
    void end();
    // Action callbacks: the release picture hides, the faded magnet leaves.
    void _animEnd(engine::Node* node);
    void OnRemoveSkill(engine::Node* node);

    // The magnet's picture, a child.
    engine::Sprite* m_pMagnetSprite = nullptr;
    // The catch step is scheduled.
    bool m_bFollowing = false;
    // Where the finger is, and where it was at the end of the last frame.
    engine::Point m_ptNow;
    engine::Point m_ptLast;
    // Whole seconds of holding left.
    int m_iSecondsLeft = 3;
    // Frame time gathered toward the next whole second.
    float m_fSecondTime = 0.0f;
    bool m_bReleased = false;

protected:
    CElectromagneticBurst() = default;

private:
    // Catches the flies in reach and moves the carried ones with the magnet.
    void _catchFlies();
    // Kills the carried flies and records their number.
    void _killCarried() const;
};
