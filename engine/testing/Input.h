#pragma once

#include "engine/Geometry.h"

// Touch and accelerometer input from tests, in design space. Each event is
// dispatched at once, as the frame's input phase would, so touch events are
// dropped while a transition runs.
namespace engine::testing {

// A finger goes down.
void press(const Point& location, int id = 0);
// A finger moves.
void move(const Point& location, int id = 0);
// A finger goes up.
void release(const Point& location, int id = 0);
// The system cancels a touch.
void cancel(const Point& location, int id = 0);
// A press and release at one point, with no move and no frame between.
void tap(const Point& location, int id = 0);
// A press at a, then `moves` equal moves ending at b, each followed by
// framesPerMove frames, then a release at b.
void drag(const Point& a, const Point& b, int moves, int framesPerMove = 0, int id = 0);
// An accelerometer reading (x, y, z in g), delivered at once.
void injectAcceleration(double x, double y, double z, double timestamp = 0);

}  // namespace engine::testing
