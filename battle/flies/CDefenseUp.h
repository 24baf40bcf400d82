#pragma once

#include "engine/Sprite.h"
#include "engine/Weak.h"

class CFlyBase;

namespace engine {
class ParticleSystem;
}  // namespace engine

// The shield cover of a fly under a boss's defence-up: an empty holder sprite
// at the fly's origin, added as the fly's child, carrying the shield picture
// over the fly's centre (moved right 20 and up 10; right 40 and up 50 on a
// flour fly, and on the boss at twice the size). When the delay has passed
// from its entering, a two-second burst of particles plays once over the fly.
// The cover stays until the defence-up is taken away or the fly goes; the
// damage reduction itself is the fly's m_iDefense, kept by the visuals layer.
class CDefenseUp : public engine::Sprite {
public:
    // A new cover of the fly with its burst after the delay, autoreleased;
    // null when the shield picture is missing.
    static CDefenseUp* create(CFlyBase* fly, float delay);

    // Builds the cover of the fly and starts the delay of its burst.
    virtual bool init(CFlyBase* fly, float delay);

    // The shield picture, a child.
    engine::Sprite* m_pCover = nullptr;
    // The fly it covers, its parent.
    engine::Weak<CFlyBase> m_pFly;
    // The burst, a child once it has started (it removes itself when it ends).
    engine::Weak<engine::ParticleSystem> m_pParticle;

protected:
    CDefenseUp() = default;

private:
    using engine::Sprite::init;

    // The end of the delay.
    void _scheDefenseUp(float dt);
    // Starts the burst.
    void _defenseUpEffect();
};
