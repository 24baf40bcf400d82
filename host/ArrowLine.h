#pragma once

#include "engine/testing/HostGameCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The script line "arrow K": taps, in one frame, the spider's arrow-kind button
// K (0 plain silk, 1 multi-shot, 2 piercing, 3 wide) on the shooting field. It
// waits, at most 30 s, for a shown field, else it reports
// "host: arrow: no shooting field within 30 s".
class ArrowLine : public engine::testing::HostGameCommand {
public:
    // Reads "arrow K" with K from 0 to 3; null with a message otherwise.
    static std::unique_ptr<engine::testing::HostGameCommand> parse(const std::vector<std::string>& words,
                                                                   std::string& error);

    explicit ArrowLine(int kind);

    bool nextFrame(std::ostream& out) override;

private:
    int m_kind;
    std::int64_t m_frames = 0;
    bool m_tapped = false;
};
