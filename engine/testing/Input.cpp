/*
 * Turns test gestures into touch phases handed straight to the touch dispatcher, and readings into
 * accelerometer deliveries. The single-phase functions all go through send; tap and drag are built
 * from them and pass one id throughout, so the phases belong to one finger.
 */
#include "engine/testing/Input.h"

#include "engine/Accelerometer.h"
#include "engine/TouchDispatcher.h"
#include "engine/testing/Frames.h"

namespace engine::testing {
namespace {

void send(TouchPhase phase, const Point& location, int id) {
    TouchDispatcher::getInstance()->dispatchTouch(phase, id, location);
}

}  // namespace

void press(const Point& location, int id) {
    send(TouchPhase::Began, location, id);
}

void move(const Point& location, int id) {
    send(TouchPhase::Moved, location, id);
}

void release(const Point& location, int id) {
    send(TouchPhase::Ended, location, id);
}

void cancel(const Point& location, int id) {
    send(TouchPhase::Cancelled, location, id);
}

void tap(const Point& location, int id) {
    press(location, id);
    release(location, id);
}

void drag(const Point& a, const Point& b, int moves, int framesPerMove, int id) {
    press(a, id);
    for (int i = 1; i <= moves; ++i) {
        // Worked out from i rather than summed, so rounding does not build up and the last move
        // has f = 1: x from 0 to 100 in 4 moves gives 25, 50, 75, 100.
        const float f = static_cast<float>(i) / static_cast<float>(moves);
        move(Point(a.x + (b.x - a.x) * f, a.y + (b.y - a.y) * f), id);
        steps(framesPerMove);
    }
    release(b, id);
}

void injectAcceleration(double x, double y, double z, double timestamp) {
    Accelerometer::getInstance()->deliver(Acceleration{x, y, z, timestamp});
}

}  // namespace engine::testing
