#pragma once

#include "engine/Layer.h"

// The base of one running skill effect (a fire line, a grenade, a frost field, a
// decoy ...), a child of its skill's manager and an entry of the manager's effect
// list. The effect sets m_bIsOver once it is finished (hidden, nothing more to do);
// the manager's purge then removes it.
class CSkillEffect : public engine::Layer {
public:
    ~CSkillEffect() override;

    // Set by the effect when it has finished.
    bool m_bIsOver = false;

protected:
    CSkillEffect() = default;
};
