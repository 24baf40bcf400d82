#pragma once

#include "../WaveTestHelpers.h"

#include "battle/CFlyLayer.h"
#include "battle/flies/CFlyBase.h"
#include "data/E_FLY_TYPE.h"

#include <vector>

// Flies that stay where a test puts them, released through the fly layer's own
// groups, for the skills' hit and reach tests.
namespace battle_test {

// A fly of speed 0 at a point; scale 0.625 gives it a hit radius of 20.
struct StillFly {
    engine::Point at;
    unsigned hp = 200;
    float scale = 0.625f;
    E_FLY_TYPE type = E_FLY_COMMON;
};

// Releases the flies at once and answers them in the order asked.
inline std::vector<CFlyBase*> releaseStillFlies(CFlyLayer* flies, const std::vector<StillFly>& wanted) {
    std::vector<st_Fly_Group_DB> groups;
    for (const StillFly& fly : wanted) {
        st_Fly_Group_DB group = flyGroup(1, 0, 1, fly.type, fly.at);
        group.fly.speed = 0;
        group.fly.hp = fly.hp;
        group.fly.scale = fly.scale;
        groups.push_back(group);
    }
    const std::size_t before = flies->m_pFlyArray.size();
    replaceGroups(flies, groups);
    flies->updateSentFlies(1);
    std::vector<CFlyBase*> released;
    for (std::size_t i = before; i < flies->m_pFlyArray.size(); ++i) {
        released.push_back(flies->m_pFlyArray[i]);
    }
    return released;
}

}  // namespace battle_test
