#pragma once

// Fills the frame's hook points with what the game is made of: the makers of every
// screen built into the game and the teardowns of the singletons the game
// manager deletes. Call once before the game manager is made.
void installGameWiring();
