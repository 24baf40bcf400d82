#pragma once

#include "engine/Layer.h"
#include "engine/Weak.h"

class CFalseCheesesMg;
class CKXLayer;

// The skill system's factory. Made hidden during the battle's loading; until the
// fight begins its shield lies over the field, and start() shows the layer and
// takes the shield away.
class CSkillLayer : public engine::Layer {
public:
    // A new skill layer, autoreleased; null on failure.
    static CSkillLayer* create();

    // Initialises the layer and adds its shield.
    bool init() override;

    // The fight begins: the layer shows and its shield goes.
    void start();

    // A full-screen touch eater, a child until the fight begins; null after.
    CKXLayer* m_pShield = nullptr;
    // The decoy skill's manager, a child of the battle layer; null while the
    // battle has none.
    engine::Weak<CFalseCheesesMg> m_pFalseCheesesMg;

protected:
    CSkillLayer() = default;
};
