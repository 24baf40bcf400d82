#pragma once

#include "engine/testing/HostGameCommand.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The script line "shoot fly [TICKS]": shoots, as "shoot X Y [TICKS]" does, at
// the centre of the first live fly of the shooting field (in spawn order). It
// waits, at most 30 s, for a shown, running field past its opening with a live
// fly, else
// it reports "host: shoot fly: no live fly within 30 s".
class ShootFlyLine : public engine::testing::HostGameCommand {
public:
    // Reads "shoot fly [TICKS]", TICKS as the shoot line takes it; null with a message otherwise.
    static std::unique_ptr<engine::testing::HostGameCommand> parse(const std::vector<std::string>& words,
                                                                   std::string& error);

    explicit ShootFlyLine(int ticks);

    bool nextFrame(std::ostream& out) override;

private:
    int m_ticks;
    std::int64_t m_frames = 0;
    std::unique_ptr<engine::testing::HostGameCommand> m_shot;
};
