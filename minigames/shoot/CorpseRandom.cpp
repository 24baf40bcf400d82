/*
 * A 31-bit draw divided by a power of two stays exact.
 */
#include "minigames/shoot/CorpseRandom.h"

#include "base/GameRandom.h"

namespace CJQ {

double CorpseRandom() {
    return static_cast<double>(gameRandom().lrand48()) / 2147483648.0;
}

}  // namespace CJQ
