#pragma once

#include "battle/events/CEventObject.h"
#include "engine/Geometry.h"

#include <cstdint>

namespace engine {
class Sprite;
}  // namespace engine

// A water pipe of a stage event. It waits on its screen edge (1 top, 2 bottom,
// 3 left, 4 right) straight out from its target point; scheAction sets its
// timeline: its warning shows 3 s before the delay, at the delay it slides in
// until its mouth rests on the target, after the delay and the duration it
// slides back to the edge and removes itself. Each of the three steps draws a
// fresh r from 0 to 30 of the game's generator and takes the travel time
// distance / (130 x (85 + r) / 100); the warning draws too, though it does not
// move the pipe. Pausing or freezing it (messages 1 to 4) holds the pending
// steps and its trip; the warning goes on.
class CWaterPipe : public CEventObject {
public:
    // A new pipe for the target, coming from the edge, autoreleased; null when a
    // picture is missing.
    static CWaterPipe* create(const engine::Point& target, unsigned edge);

    // Builds the pipe and its warning and puts it on its edge.
    virtual bool init(const engine::Point& target, unsigned edge);
    // Schedules the warning at delay - 3, the trip in at the delay and the trip
    // out at delay + duration.
    void scheAction(float delay, float duration);
    // 0 warning, 1 move in, 2 move out, each after its draw; other states do nothing.
    void setState(unsigned state);

    engine::Sprite* m_pPipe = nullptr;
    // The edge it comes from.
    std::uint32_t m_iEdge = 1;
    // Its place on the edge, where it starts and to which it returns.
    engine::Point m_ptStart;
    // Where the pipe's mouth comes to rest.
    engine::Point m_ptTarget;
    // Base speed in design pixels per second.
    float m_fSpeed = 130.0f;

protected:
    CWaterPipe() = default;

private:
    using CEventObject::init;

    void _schePrompt(float dt);
    void _scheMove(float dt);
    void _scheDisappear(float dt);
    // The start point, warning offset and rotation of the edge; an edge outside
    // 1 to 4 counts as the right edge.
    void _initInfo(unsigned edge);
    // Turns the pipe and the arrow, places the warning and puts the layer at the start.
    void _setInfo(float rotation, const engine::Point& start, const engine::Point& offset);
    // One trip's time, with a fresh draw.
    float _travelTime();
};
