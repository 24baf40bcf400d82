#pragma once

#include "battle/flies/CFlyBase.h"
#include "engine/Weak.h"

namespace engine {
class ParticleSystem;
}

// The self-healing fly (type 4). Its heal clock runs only while it flies: every
// 5 s of flight a hurt fly gets back a third of its maximum hit points (the
// whole maximum in the second stage set), with a sparkle. The clock stops at 0
// and waits there, so a fly hurt after a long healthy flight heals at its first
// flying frame, and the clock starts again at 5 s.
class CFlyNibbrel : public CFlyBase {
public:
    // A new self-healing fly of the record, placed and hidden, autoreleased;
    // null when the record's first frame is missing.
    static CFlyNibbrel* create(st_Fly_DB* record);

    // The plain fly's setup and a full heal clock.
    bool init(st_Fly_DB* record) override;
    // The heal clock while flying, then the plain step.
    void update(float dt) override;

    // Gives back the hit points, up to the maximum, with the sparkle for 1 s;
    // nothing for a fly that is not hurt.
    void recoverHp(unsigned amount);
    // Takes the sparkle away.
    void OnClearHpRecover(float dt);

    // Time to the next heal.
    float m_fRecoverTime = 0.0f;
    // The sparkle of the last heal while it shows.
    engine::Weak<engine::ParticleSystem> m_pRecover;

protected:
    CFlyNibbrel() = default;

    // The hit points one heal gives back.
    virtual unsigned _recoverAmount() const;
};
