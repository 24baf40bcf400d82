#pragma once

#include "engine/testing/HostGameCommand.h"
#include "host/PauseResume.h"
#include "play/BattleAutoPlay.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class BattleSummary;
class GuideLine;

// The script line "play until decided S": hands the running battle to the game's
// own player (BattleAutoPlay: the dialogue's pages, then each ready skill cast at
// the fly "tap fly" would choose) until the battle is decided, answering each
// tutorial overlay as the line "guide" does while it shows, and pressing Resume
// when its taps opened the pause popup; then it prints the battle's summary line. After S seconds of frames without a
// decision it reports "host: play until decided: not decided within S s (WHAT HOLDS IT)" (see BattleHold) and the
// script goes on.
class AutoPlayLine : public engine::testing::HostGameCommand {
public:
    // Reads the words of the line; null with a message on a bad line.
    static std::unique_ptr<engine::testing::HostGameCommand> parse(const std::vector<std::string>& words,
                                                                   std::shared_ptr<BattleSummary> summary,
                                                                   std::string& error);

    // Plays at most the seconds; the summary is the one the run prints.
    AutoPlayLine(std::int64_t seconds, std::shared_ptr<BattleSummary> summary);
    ~AutoPlayLine() override;

    bool nextFrame(std::ostream& out) override;

private:
    // Queues the player's taps of this frame.
    void _play();
    // Plays the tutorial overlay's frame while one shows or is being answered.
    bool _answerGuide(std::ostream& out);

    std::int64_t m_seconds;
    std::int64_t m_capFrames;
    std::int64_t m_frames = 0;
    std::shared_ptr<BattleSummary> m_summary;
    BattleAutoPlay m_player;
    std::unique_ptr<GuideLine> m_guide;
    PauseResume m_pause;
};
