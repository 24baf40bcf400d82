/*
 * Builds an action that turns a node to both sides and ends upright, so repeated runs never add up
 * to a tilt.
 */
#include "menus/MapWiggle.h"

#include "engine/DelayTime.h"
#include "engine/Repeat.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"

namespace {

constexpr float kTurnTime = 0.05f;
constexpr float kTurn = 5.0f;
constexpr unsigned kTimes = 2;

}  // namespace

engine::FiniteTimeAction* createMapWiggle(float pause) {
    engine::FiniteTimeAction* once = engine::Sequence::create(
        engine::RotateTo::create(kTurnTime, kTurn), engine::RotateTo::create(kTurnTime, 0.0f),
        engine::RotateTo::create(kTurnTime, -kTurn), engine::RotateTo::create(kTurnTime, 0.0f));
    // Both rounds take 2 x 4 x 0.05 = 0.4 s; the pause comes once, after the second.
    return engine::Sequence::create(engine::Repeat::create(once, kTimes), engine::DelayTime::create(pause));
}
