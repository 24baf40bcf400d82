#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Touch;
}

// The manager of item 12, the laser, a targeted item. Its touch handler
// (targeted, priority 1, swallowing) is the first of the field's handlers to be
// asked. Every touch that reaches it while it is ready costs a re-arm of 1.0 s,
// even one it then refuses (so a skill cast re-arms it too); it takes the touch
// only while the laser is the tool choice and the equipped item. The taken touch
// is a swipe: on the lift, when the finger has moved, a shot (CLaserGun) fires
// along the swipe; a touch that never moved fires nothing, and the item stays the
// tool and charged.
class CLaserGunMg : public engine::Layer {
public:
    // A new manager, autoreleased; null on failure.
    static CLaserGunMg* create();

    // Caches the beam's animation and turns the touch handler on.
    bool init() override;
    // The re-arm, then the swipe's start while the laser is the tool.
    bool onTouchBegan(engine::Touch* touch) override;
    // The swipe's end follows the finger.
    void onTouchMoved(engine::Touch* touch) override;
    // Fires along the swipe when the finger moved.
    void onTouchEnded(engine::Touch* touch) override;
    // Forgets the swipe without a shot.
    void onTouchCancelled(engine::Touch* touch) override;
    // The re-arm's end: a touch may start again.
    void scheOpenUsed(float dt);

    // A touch may start.
    bool m_bReady = true;
    // The swipe's first and last points in the manager's space; (-1, -1) is none.
    engine::Point m_ptStart{-1.0f, -1.0f};
    engine::Point m_ptEnd{-1.0f, -1.0f};

protected:
    CLaserGunMg() = default;

private:
    // Both points back to none.
    void _forgetSwipe();
};
