#pragma once

#include <iosfwd>

namespace engine::testing {

// A script line of the game's own, read by the game's hooks from a line the host
// cannot read (see HostHooks::parseLine). The host plays it once, a frame at a
// time: before each frame it asks the line for that frame. The line readies the
// frame, queueing touches or looking at the game, and answers true to have the
// frame stepped and to be asked again, or false once it is played, which is the
// first answer of a line that takes no frame. A line that waits for the game
// stops at a cap of its own; the run's limit, a quit or the game's end stop it
// sooner, and it is not asked again. What the line reports (an outcome, a cap
// reached) it writes to out, after the lines of the frames before.
class HostGameCommand {
public:
    // Lines are deleted through this interface.
    virtual ~HostGameCommand();

    // Readies the next frame; whether to step it and ask again.
    virtual bool nextFrame(std::ostream& out) = 0;
};

}  // namespace engine::testing
