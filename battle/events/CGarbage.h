#pragma once

#include "battle/events/CEventObject.h"
#include "engine/Geometry.h"

namespace engine {
class Sprite;
}  // namespace engine

// A garbage can of a stage event, at its point on the battle layer. scheAction
// sets its timeline: after the delay it rattles (its warning shows and the lid
// shakes), after the delay and the duration its lid flies off, to the left on an
// even draw of the game's generator (and then settles with a wobble and a short
// slide) or to the right on an odd one, and 120 s after opening the can removes
// itself. Pausing or freezing it (messages 1 to 4) holds those pending steps and
// the removal; the warning and the lid's animations go on.
class CGarbage : public CEventObject {
public:
    // A new can at the point, autoreleased; null when a picture is missing.
    static CGarbage* create(const engine::Point& point);

    // Builds the can, its lid and the warning at the point.
    virtual bool init(const engine::Point& point);
    // Schedules the rattle after the delay and the opening after delay + duration.
    void scheAction(float delay, float duration);
    // 0 rattle, 1 open; other states do nothing.
    void setState(unsigned state);

    engine::Sprite* m_pBase = nullptr;
    engine::Sprite* m_pCover = nullptr;

protected:
    CGarbage() = default;

private:
    using CEventObject::init;

    void _scheGarbageShock(float dt);
    void _scheGarbageOpen(float dt);
    // The warning, and the lid shaking for ever.
    void _shock();
    // The lid flies off, the can's removal starts counting.
    void _open();
    // The lid's flight to the side, with the settle after a flight to the left.
    void _flyCover(bool toLeft);
    // The settle after a flight to the left: the lid turns about its lower edge.
    void _recordLidInfo();
    // Moves the lid sideways by its share of its box width, in the direction.
    void _shiftCover(float direction);
};
