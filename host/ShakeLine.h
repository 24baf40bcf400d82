#pragma once

#include "engine/testing/HostGameCommand.h"

#include <cstdint>

// The script line "shake": shakes the device, four swings of the accelerometer's
// z reading, up, down, up and down, one a frame, then steps frames until 0.9 s
// have passed since the first swing, so a shake the game answers has been
// answered when the line is played.
class ShakeLine : public engine::testing::HostGameCommand {
public:
    ShakeLine();

    // Queues the next swing, or waits.
    bool nextFrame(std::ostream& out) override;

private:
    std::int64_t m_frames;
    std::int64_t m_next = 0;
};
