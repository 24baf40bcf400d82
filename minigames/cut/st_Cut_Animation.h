#pragma once

#include <string>

namespace engine {
class Animate;
}

namespace CutStaticDB {

// The description of one enemy animation: the frames base + n + ".png" for
// n = first ... first + count - 1, each shown for delay seconds. A record holds
// the description, never an action: every sprite that runs the animation builds
// its own action from the sprite-frame cache at that moment, so no two sprites
// share one and a record built before the sheets are loaded looks up nothing.
struct st_Cut_Animation {
    std::string strBase;
    unsigned nFirst = 1;
    // 0 for no animation.
    unsigned nCount = 0;
    float fDelay = 0.0f;

    // Whether the record has this animation.
    bool isEmpty() const { return nCount == 0; }
    // A new action of the frames, autoreleased; null for no animation or when none
    // of its frames is loaded (each missing frame is logged by the cache).
    engine::Animate* createAction() const;

    bool operator==(const st_Cut_Animation&) const = default;
};

}  // namespace CutStaticDB
