#pragma once

#include "battle/flies/CFlyTeam.h"
#include "engine/RefVector.h"
#include "widgets/CKXUpdateLayer.h"

// The team screen: the game's makers as twelve team members whose hit points
// the profile keeps, one team fly for each member, and a bomb tool that hurts
// the flies. The flies and the bombs reach the screen through the game manager's
// layer of the team state (running()): the bombs search the screen's array of
// team flies in member order, and a hit fly hands its member's new hit points to
// setHp, which stores them in the profile at once. Members outside 1 to 12 are
// ignored, and setHp stores what it is given: the fly has already kept the
// value from falling below 0.
class CGameTeam : public CKXUpdateLayer {
public:
    // A new team screen, autoreleased; null on failure.
    static CGameTeam* create();
    // The screen last made for the team state while it lives, else null.
    static CGameTeam* running();

    // Stores member 1 to 12's hit points in the profile at once.
    void setHp(unsigned member, unsigned hp);

    // The team flies in member order, retained while the screen lives.
    engine::RefVector<CFlyTeam> m_pFlyTeamArray;

protected:
    CGameTeam() = default;
};
