#pragma once

#include <cstdint>

// The desktop host's clock: it steps 60 frames a second of simulated time and
// counts at most kMostHostSeconds of them, a day of game time, which is more than
// any run plays; its options and script refuse longer limits and waits, so a typo
// cannot start a run that lasts for weeks.
namespace engine::testing {

// One frame of the host's clock, in seconds.
constexpr double kHostFrame = 1.0 / 60.0;
// The longest limit or wait the host takes, in seconds and in frames.
constexpr std::int64_t kMostHostSeconds = 86'400;
constexpr std::int64_t kMostHostFrames = kMostHostSeconds * 60;

// The frames that seconds of play last, rounded up: 0 for times of 0 or less,
// kMostHostFrames for times past kMostHostSeconds and for NaN.
std::int64_t framesForSeconds(double seconds);

}  // namespace engine::testing
