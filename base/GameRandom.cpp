/*
 * Builds the generator on first use; the static initialiser also registers the reset hook, so that
 * happens just once.
 */
#include "base/GameRandom.h"

#include "engine/EngineReset.h"

namespace {

void resetGameRandom() {
    gameRandom().reset();
}

engine::Rand48& makeGenerator() {
    static engine::Rand48 generator;
    engine::registerGameReset(&resetGameRandom);
    return generator;
}

}  // namespace

engine::Rand48& gameRandom() {
    static engine::Rand48& generator = makeGenerator();
    return generator;
}
