#pragma once

#include "base/GameRandom.h"
#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Fly_Group_DB.h"
#include "profile/CPlayer.h"

#include <vector>

// Small makers shared by the tests of the fly layer, the statistics and the
// outcome of a battle.
namespace battle_test {

// The battle tutorials, which hold a battle while they show.
inline constexpr unsigned kBattleGuides[] = {1, 3, 4, 9, 10};

// A profile that has seen every battle tutorial.
inline void seenEveryTutorial(CPlayer& player) {
    for (const unsigned guide : kBattleGuides) {
        player.setGuideView(guide, true, false);
    }
}

// A group of plain flies entering at the point: a spawn point that draws
// nothing, so the draws counted are the release's own.
inline st_Fly_Group_DB flyGroup(unsigned start, unsigned window, unsigned count, unsigned type = 1,
                                const engine::Point& at = engine::Point(480.0f, 320.0f)) {
    st_Fly_Group_DB group;
    group.start = start;
    group.window = window;
    group.count = count;
    group.fly.type = static_cast<E_FLY_TYPE>(type);
    group.fly.appear = st_Appear_Info(6, engine::Rect(at.x, at.y, 0.0f, 0.0f));
    return group;
}

// Gives the fly layer these groups in place of the stage's, none released yet.
inline void replaceGroups(CFlyLayer* flies, std::vector<st_Fly_Group_DB> groups) {
    for (st_Fly_Group_DB& group : groups) {
        group.remaining = group.count;
    }
    flies->m_vFlyGroups = groups;
    flies->m_iGroupCursor = 0;
}

// Releases the second's flies and answers how many draws that took.
inline unsigned long releaseDraws(CFlyLayer* flies, unsigned second) {
    const auto before = gameRandom().drawCount();
    flies->updateSentFlies(second);
    return static_cast<unsigned long>(gameRandom().drawCount() - before);
}

// A hit that kills the fly at once, with no death animation.
inline bool killFly(CFlyBase* fly) {
    bool killed = false;
    return fly->damaged(fly->m_iHp, E_DAMAGE_NORMAL, E_DEAD_VANISH, killed) && killed;
}

}  // namespace battle_test
