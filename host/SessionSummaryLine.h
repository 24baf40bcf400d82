#pragma once

#include "engine/testing/HostGameCommand.h"

#include <memory>

class BattleSummary;
class ScreenFlow;

// The script line "summary": prints what the run has played and what it left in
// the profile, on the game's standard output:
//   session: screens: title menu, battle, stage map
//   session: battle: stage 1 victory, 3 stars, 30 kills, 41 s, +420 gold +0 cakes
//   session: profile stored in build/play-session/
//   session:   gold 1420, cakes 0, diamonds 1
//   session:   stars: stage 1 3, stage 2 2
//   session:   skill slots open 2: slot 1 skill 1, slot 2 skill 3
//   session:   skills owned: 1 at level 1, 3 at level 1
//   session:   talents: tree 1 at level 1
//   session:   items owned: 9 with 3 uses; equipped: 9
//   session:   pets owned: 1 with 2 followers; pet slots: slot 1 pet 1, slot 2 empty
//   session:   first-login reward taken: yes
//   session:   achievements met, not collected: 1; collected: none
//   session:   guides seen: 1, 2
//   session:   endless best wave: 1
//   session:   mini-game bests: 1 0, 2 0, 3 0, 4 0
// The screens shown in order, each decided battle's summary line, and the
// profile read back from the store on disk, not from the running game: the
// store is closed first, so writes the game has not flushed are dropped, as when
// the app is killed; the line belongs at the end of a script. It takes no frame.
class SessionSummaryLine : public engine::testing::HostGameCommand {
public:
    SessionSummaryLine(std::shared_ptr<const ScreenFlow> flow, std::shared_ptr<const BattleSummary> battles);

    bool nextFrame(std::ostream& out) override;

private:
    std::shared_ptr<const ScreenFlow> m_flow;
    std::shared_ptr<const BattleSummary> m_battles;
};
