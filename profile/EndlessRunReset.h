#pragma once

class CPlayer;

// Starts the saved endless run again at its first wave: the wave, the cakes'
// health, the two-skill passes 1 to 3 (pass 4 stays), the no-harm and boss flags
// and the effect counters 1 to 12, each stored with a flush.
void resetEndlessRun(CPlayer& player);
