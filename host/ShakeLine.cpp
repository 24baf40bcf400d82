#include "host/ShakeLine.h"

#include "engine/Accelerometer.h"
#include "engine/testing/HostTime.h"

namespace {

// The z readings of the swings, in g: each carries the game's shake sum past its
// bound on the other side.
constexpr double kSwings[] = {1.0, -1.0, 1.0, -1.0};
constexpr std::int64_t kSwingCount = sizeof kSwings / sizeof kSwings[0];
// The game answers a shake once 0.8 s have passed since its first swing.
constexpr double kLineSeconds = 0.9;

}  // namespace

ShakeLine::ShakeLine() : m_frames(engine::testing::framesForSeconds(kLineSeconds)) {}

bool ShakeLine::nextFrame(std::ostream& /*out*/) {
    if (m_next == m_frames) {
        return false;
    }
    if (m_next < kSwingCount) {
        engine::Accelerometer::getInstance()->queueAcceleration(engine::Acceleration{0.0, 0.0, kSwings[m_next], 0.0});
    }
    ++m_next;
    return true;
}
