#pragma once

#include "engine/testing/HostGameCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The script line "until screen NAME S": steps frames until the screen of that
// name (see ScreenFlow, such as "stage map") is shown, its cross-fade over; after
// S seconds of frames without it, it reports "host: until screen: NAME not shown
// within S s" and the script goes on. A screen shown already takes no frame.
class UntilScreenLine : public engine::testing::HostGameCommand {
public:
    // Reads the words of the line; null with a message on a bad line.
    static std::unique_ptr<engine::testing::HostGameCommand> parse(const std::vector<std::string>& words,
                                                                   std::string& error);

    // Waits for the screen of the state, at most the seconds.
    UntilScreenLine(std::int32_t state, std::int64_t seconds);

    bool nextFrame(std::ostream& out) override;

private:
    std::int32_t m_state;
    std::int64_t m_seconds;
    std::int64_t m_capFrames;
    std::int64_t m_frames = 0;
};
