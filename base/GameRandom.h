#pragma once

#include "engine/Rand48.h"

// The game's one random generator. Every random draw of the game goes through
// it, in a fixed order, so a seed replays a whole run.
engine::Rand48& gameRandom();
