/*
 * Builds the clock on the first call and, in that same one-time step, registers its reset with the
 * engine.
 */
#include "base/GameClock.h"

#include "engine/EngineReset.h"

namespace {

void resetGameClock() {
    gameClock().reset();
}

engine::WallClock& makeClock() {
    static engine::WallClock clock;
    engine::registerGameReset(&resetGameClock);
    return clock;
}

}  // namespace

engine::WallClock& gameClock() {
    static engine::WallClock& clock = makeClock();
    return clock;
}
