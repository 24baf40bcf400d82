#pragma once

#include "battle/skills/CNewBomb.h"
#include "engine/Layer.h"
#include "engine/RefVector.h"

namespace engine {
class Touch;
}

// The bomb tool of the team screen: a full-screen layer whose touch handler
// (targeted, priority 1 after every widget, swallowing) is on from its
// initialisation. A re-arm timer ticks every 0.6 s, counting from the tool's
// entering the scene; a touch while armed drops one bomb at the finger and
// disarms the tool, so one bomb falls per tick at most, and a touch while
// disarmed passes on. The bombs are children of the tool and entries of
// m_pEffectArray in the order dropped; every frame the tool removes those that
// are over. It caches the blast animation the bombs play.
class CNewBombMg : public engine::Layer {
public:
    // A new tool, autoreleased; null on failure.
    static CNewBombMg* create();

    // Caches the blast animation, turns touches on, starts the purge and the
    // re-arm timer.
    bool init() override;
    // The purge of the bombs that are over.
    void update(float dt) override;
    // Drops a bomb at the touch while armed; whether the touch is taken.
    bool onTouchBegan(engine::Touch* touch) override;

    // The re-arm timer's tick.
    void updateTime(float dt);

    // The live bombs, oldest first.
    engine::RefVector<CNewBomb> m_pEffectArray;
    // Whether a touch may drop a bomb.
    bool m_bArmed = false;

protected:
    CNewBombMg();
};
