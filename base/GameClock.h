#pragma once

#include "engine/WallClock.h"

// The game's one wall clock. Every read of the calendar time (time seeds, the
// mini-games' reseeds, local dates) goes through it, so tests can fix it.
engine::WallClock& gameClock();
