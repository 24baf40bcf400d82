#pragma once

// The draws of the cutting and finding games, all from the game's one
// generator. Each call is one draw, so callers draw into named locals in the
// order the rules give.
namespace CutGameCore {

// a + (one draw) mod (b - a + 1): a whole number from a to b, both included.
int CutRandom(int a, int b);
// One draw divided by 2^31: a number in [0, 1).
double CutUnit();
// Seeds the generator from the game's wall clock: seconds x 1000 + microseconds / 1000.
void CutReseed();

}  // namespace CutGameCore
