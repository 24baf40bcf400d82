#pragma once

// A screen whose shown counters follow the shop and the achievement list: the
// stage map and the skill loadout. The shop's once-a-second refresh and the
// list's reward collection reach the screen beneath through the game manager's
// scene layer and call these; a screen that is not one of them is left alone.
class IGameInfoScreen {
public:
    virtual ~IGameInfoScreen() = default;

    // Redraws the badge of achievements waiting for their reward and the game score.
    virtual void updateGameInfo() = 0;
    // Gives the screen's achievement list the panels of the ids the latest judge
    // met; does nothing while the screen has built no list.
    virtual void addCreateAchievements() = 0;
};
