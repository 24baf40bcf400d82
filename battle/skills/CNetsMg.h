#pragma once

#include "battle/skills/CTouchSkillMg.h"

namespace engine {
class SpriteBatch;
}

// The manager of skill 5, the spider web: a touch on the field that passes the
// gate spreads a web there (CNet). The webs are sprites of one batch over their
// sheet's texture, the manager's child, and not entries of m_pEffectArray;
// every frame the manager removes the webs that have finished, so a web that
// ends in one frame is gone in the next.
class CNetsMg : public CTouchSkillMg {
public:
    // A new manager, autoreleased; null on failure.
    static CNetsMg* create();

    // Caches the web's animation, makes the batch and starts the purge.
    bool init() override;
    // The purge of finished webs.
    void update(float dt) override;

    // The batch the webs are drawn in.
    engine::SpriteBatch* m_pBatchNode = nullptr;

protected:
    CNetsMg();

    // Makes the web in the batch (nothing is cast when that fails), then casts it
    // at the point.
    bool _castAt(unsigned slot, const engine::Point& point) override;
};
