#pragma once

namespace engine {
class FiniteTimeAction;
}

// The stage map's wiggle: a turn to 5, 0, -5 and 0 degrees in 0.05 s each, twice,
// then a pause of the given seconds. A new action, autoreleased.
engine::FiniteTimeAction* createMapWiggle(float pause);
