#pragma once

#include "battle/flies/CFlyTeam.h"
#include "engine/RefVector.h"
#include "widgets/CKXUpdateLayer.h"

#include <array>

class CGetAchievementLayer;
class CKXLabelTTF;
class CKXLayer;
class CNewBombMg;

// The team screen: the game's makers as twelve team members, each a portrait
// with a hit-point counter that the profile keeps, one team fly for each member,
// and a bomb tool whose bombs hurt the flies. Showing the screen writes the
// counters from the profile and starts the flies. The flies and the bombs reach
// the screen through the game manager's layer of the team state (running()): the
// bombs search the screen's array of team flies in member order, and a hit fly
// hands its member's new hit points to setHp, which writes the counter, stores
// them in the profile at once, runs the login judge and shows what it met on
// the screen's award layer. Members outside 1 to 12 are ignored, and setHp
// stores what it is given: the fly has already kept the value from falling
// below 0. The bomb tool is asked for a touch after every widget, so a tap on
// the close button drops no bomb.
class CGameTeam : public CKXUpdateLayer {
public:
    // A new team screen, autoreleased; null on failure.
    static CGameTeam* create();
    // The screen last made for the team state while it lives, else null.
    static CGameTeam* running();

    // Builds the background, portraits, counters, close button, award layer,
    // bomb tool and the twelve flies; fails when any of them cannot be made.
    bool init() override;
    // True writes the counters and starts the flies; false stops the screen's
    // own actions.
    void setUpdate(bool update) override;

    // Member 1 to 12's new hit points: written, stored at once and judged.
    void setHp(unsigned member, unsigned hp);
    // The close button: back to the title screen.
    void OnCloseBtnClicked(CKXLayer* sender);

    // The counters of members 1 to 12 at entries 0 to 11.
    std::array<CKXLabelTTF*, 12> m_pHpLabels{};
    // The team flies in member order, retained while the screen lives.
    engine::RefVector<CFlyTeam> m_pFlyTeamArray;
    CNewBombMg* m_pBombMg = nullptr;
    CGetAchievementLayer* m_pGetAchievementLayer = nullptr;

protected:
    CGameTeam() = default;

private:
    // The background with its version label, the portraits and the counters.
    bool _initMembers();
    // Writes every counter from the profile.
    void _updateHp();
    // Makes the twelve team flies at z 100, in member order.
    bool _initFlyTeam();
    // Starts every team fly, in member order.
    void _FlyStart();
    // Makes the bomb tool at z 101.
    bool _GetRandSkill();
};
