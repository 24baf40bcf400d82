/*
 * Maps draws of the shared generator to whole numbers and fractions.
 */
#include "minigames/cut/CutRandom.h"

#include "base/GameClock.h"
#include "base/GameRandom.h"

namespace CutGameCore {

int CutRandom(int a, int b) {
    // For 3 to 5 the span is 3, so a draw of 7 gives 3 + 1 = 4.
    const long span = static_cast<long>(b) - a + 1;
    return a + static_cast<int>(gameRandom().lrand48() % span);
}

double CutUnit() {
    return static_cast<double>(gameRandom().lrand48()) / 2147483648.0;
}

void CutReseed() {
    const engine::WallClock::Timeval now = gameClock().nowTimeval();
    gameRandom().srand48(static_cast<long>(now.tv_sec * 1000 + now.tv_usec / 1000));
}

}  // namespace CutGameCore
