#pragma once

#include "host/BattleTouchLine.h"

#include <memory>
#include <string>
#include <vector>

// The script line "spider N": taps the HUD's button of pet slot N (1 or 2) in
// one frame, which makes that slot's spider the tool; the host's "drag" lines
// after it then draw the spider's paths on the field, one path a drag, until
// another tool is chosen. When the running battle shows no button for the slot
// (no battle, the HUD not shown yet, or an empty slot) it reports
// "host: spider N: no spider button for slot N" and takes no frame.
class SpiderLine : public BattleTouchLine {
public:
    explicit SpiderLine(unsigned slot);

    // Reads "spider N"; null, with a message, when it is not such a line.
    static std::unique_ptr<engine::testing::HostGameCommand> parse(const std::vector<std::string>& words,
                                                                   std::string& error);

private:
    std::vector<Frame> _plan() const override;
    std::string _giveUpReason() const override;

    unsigned m_slot;
};
