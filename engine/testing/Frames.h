#pragma once

// Driving the director's clock from tests. Every frame goes through the
// director's own step, and scene switches are recorded as they show.
namespace engine::testing {

// Runs one frame of dt seconds.
void step(double dt = 1.0 / 60.0);
// Runs n frames of dt seconds each.
void steps(int n, double dt = 1.0 / 60.0);
// Runs frames of dt seconds until at least the given seconds have passed
// (ceil(seconds / dt) frames, with 1 µs of slack).
void advance(double seconds, double dt = 1.0 / 60.0);

}  // namespace engine::testing
