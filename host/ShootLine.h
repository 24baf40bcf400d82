#pragma once

#include "engine/Geometry.h"
#include "engine/Weak.h"
#include "engine/testing/HostGameCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace CJQ {
class CCorpseManager;
}

// The script line "shoot X Y [TICKS]": the player's spider of the shooting game
// shoots towards (X, Y), in design space, by a drag held TICKS of the field's
// 0.1-s ticks (3 when omitted). The line waits, at most 30 s, for the field to
// be shown, past its opening (three ticks), running (no confirm panel or arrow
// shop shown) and with the spider's shot cooldown over; else it reports "host: shoot: no shooting field ready within 30
// s". In one frame it presses on the spider and pulls the finger 100 points away from (X, Y); it releases there in the
// frame whose tick is TICKS past the press tick (the press frame itself for 0), so the silk's charge is that of TICKS
// (at most 10). A release the spider does not answer with a shot (an aim outside 15 to 165 degrees, no plain silk left,
// a target on the spider) reports "host: shoot: the spider did not shoot". When the field's tick does not come within
// 30 s past the hold (the field paused or gone), the drag is cancelled, which uses no silk, and the line reports "host:
// shoot: the field's tick stopped; the drag was cancelled".
class ShootLine : public engine::testing::HostGameCommand {
public:
    // The ticks of a hold when the line names none, and the most it takes.
    static constexpr std::int64_t kDefaultTicks = 3;
    static constexpr std::int64_t kMostTicks = 10000;

    // Reads "shoot X Y [TICKS]" from its words, coordinates within 100000 points
    // of the origin and TICKS from 0 to kMostTicks; null with a message otherwise.
    static std::unique_ptr<engine::testing::HostGameCommand> parse(const std::vector<std::string>& words,
                                                                   std::string& error);

    // Shoots towards the target by a hold of the ticks.
    ShootLine(const engine::Point& target, int ticks);

    bool nextFrame(std::ostream& out) override;

private:
    enum class Stage { Waiting, Holding, Released, Cancelled };

    // The field when it is ready for a shot, else null.
    static CJQ::CCorpseManager* _readyField();
    // Presses and pulls on a ready field; waits for one, at most the cap.
    bool _press(std::ostream& out);
    // Releases once the ticks have passed; cancels at the cap.
    bool _hold();
    // Reports a release without a shot or a cancelled drag.
    void _report(std::ostream& out) const;

    engine::Point m_target;
    int m_ticks;
    Stage m_stage = Stage::Waiting;
    std::int64_t m_frames = 0;
    std::int64_t m_holdCap;
    engine::Weak<CJQ::CCorpseManager> m_field;
    int m_pressTick = 0;
    engine::Point m_pull;
};
