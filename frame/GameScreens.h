#pragma once

class CGameManager;

// Fills the game manager's screen table with the makers of every screen built into
// the game. A screen missing from it is reported as an error when it is asked for.
void installGameScreens(CGameManager& manager);
