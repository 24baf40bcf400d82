#pragma once

#include "widgets/CKXUpdateLayer.h"

namespace engine {
class ParticleSystem;
class Sprite;
}  // namespace engine

// Item 11, the time stop, its own manager. When the equipped item is 11, each
// game-flow message 5 is a use: it is counted, scores and plays its sound, shows
// a clock in the middle of the field with snow falling, and holds the battle's
// time for the item's life. The first frame of a use switches the battle's time
// stop on; the frame whose time runs out switches it off, hides the clock and
// removes the snow. The clock's hand makes one turn over the stop. A use while
// one runs starts the count again from the full length and keeps the snow; the
// battle's time stop is switched on again in its first frame. The count runs on
// the frame step, so only a paused director holds it; the game-flow messages do
// not.
class CTimeStop : public CKXUpdateLayer {
public:
    // A new time stop, autoreleased; null on failure.
    static CTimeStop* create();

    // Reads the stop's length and builds the hidden clock; false when one of its
    // pictures is missing.
    bool init() override;
    // Live: listens for message 5. Not live: stops listening and its actions.
    void setUpdate(bool update) override;

    // Game-flow message 5: a use of the equipped item.
    void _start(unsigned value);

    // Seconds a stop lasts, and seconds left of the running one.
    float m_fStopTime = 0.0f;
    float m_fStopLeft = 0.0f;
    // The clock face, a child at the middle of the field, hidden between uses.
    engine::Sprite* m_pClockFace = nullptr;
    // The clock's hand, a child of the face, turning about its centre.
    engine::Sprite* m_pClockHand = nullptr;
    // The falling snow of a running stop; null between uses.
    engine::ParticleSystem* m_pSnow = nullptr;
    // Whether the running use has switched the battle's time stop on.
    bool m_bStopped = false;

protected:
    CTimeStop() = default;

private:
    // The frame step of a running use.
    void _update(float dt);
    // Switch the battle's time stop on and off.
    static void _castEffect();
    void _removeEffect();
};
