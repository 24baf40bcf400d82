/*
 * Hands its callers one shared generator, built on the first call.
 */
#include "frame/GameRandom.h"

engine::Rand48& gameRandom() {
    static engine::Rand48 generator;
    return generator;
}
