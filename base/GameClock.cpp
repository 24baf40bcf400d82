#include "base/GameClock.h"

#include "engine/ResetHooks.h"

namespace {

void resetGameClock() {
    gameClock().reset();
}

engine::WallClock& makeClock() {
    static engine::WallClock clock;
    engine::testing::registerResetHook(&resetGameClock);
    return clock;
}

}  // namespace

engine::WallClock& gameClock() {
    static engine::WallClock& clock = makeClock();
    return clock;
}
