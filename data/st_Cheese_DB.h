#pragma once

#include <vector>

#include "data/stCheeseMoveInfo.h"
#include "engine/Geometry.h"

// One cake of a stage. A default cake has no health, stands at the origin at
// scale 1.0 and does not move; every table cake is made with the full constructor.
struct st_Cheese_DB {
    unsigned hp = 0;
    engine::Point position;
    // Sprite scale; it also sets the collision radius.
    float scale = 1.0f;
    // Taken in order; empty for a standing cake.
    std::vector<stCheeseMoveInfo> moves;

    st_Cheese_DB() = default;
    // A cake with all its values; the path is copied.
    st_Cheese_DB(unsigned cheeseHp, const engine::Point& cheesePosition, float cheeseScale,
                 const std::vector<stCheeseMoveInfo>& cheeseMoves)
        : hp(cheeseHp), position(cheesePosition), scale(cheeseScale), moves(cheeseMoves) {}

    bool operator==(const st_Cheese_DB&) const = default;
};
