#pragma once

#include "engine/testing/HostGameCommand.h"

#include <cstdint>
#include <memory>

class BattleSummary;

// The script line "until decided S": steps frames until the running battle is
// decided or a mini-game shows its result, then prints its summary line; after
// S seconds of frames without a decision it reports "host: until decided: not
// decided within S s", followed in a battle by what holds it (see BattleHold,
// such as " (tutorial 3 shows)"), and the script goes on.
class UntilDecidedLine : public engine::testing::HostGameCommand {
public:
    // Waits at most the seconds; the summary is the one the run prints.
    UntilDecidedLine(std::int64_t seconds, std::shared_ptr<BattleSummary> summary);

    bool nextFrame(std::ostream& out) override;

private:
    std::int64_t m_seconds;
    std::int64_t m_capFrames;
    std::int64_t m_frames = 0;
    std::shared_ptr<BattleSummary> m_summary;
};
