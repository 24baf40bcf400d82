#pragma once

#include "engine/Geometry.h"
#include "engine/Weak.h"
#include "engine/testing/HostGameCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace CJQ {
class CCorpseFly;
}

// The script line "shoot fly [TICKS]": shoots, as "shoot X Y [TICKS]" does, at
// the first live fly of the shooting field (in spawn order). It watches that fly
// for one frame to learn its motion, then aims ahead of it: at the point where
// the fly, moving on as it did, meets a silk of the line's charge released
// TICKS ticks later. It waits, at most 30 s, for a shown, running field past its
// opening with a live fly, else it reports
// "host: shoot fly: no live fly within 30 s".
class ShootFlyLine : public engine::testing::HostGameCommand {
public:
    // Reads "shoot fly [TICKS]", TICKS as the shoot line takes it; null with a message otherwise.
    static std::unique_ptr<engine::testing::HostGameCommand> parse(const std::vector<std::string>& words,
                                                                   std::string& error);

    explicit ShootFlyLine(int ticks);

    bool nextFrame(std::ostream& out) override;

private:
    // Where to aim at the fly seen at `from` one frame ago and at `now` this frame.
    engine::Point _lead(const engine::Point& from, const engine::Point& now) const;

    int m_ticks;
    std::int64_t m_frames = 0;
    // The fly watched since the frame before, and where it was then.
    engine::Weak<CJQ::CCorpseFly> m_fly;
    engine::Point m_seen;
    std::unique_ptr<engine::testing::HostGameCommand> m_shot;
};
