#pragma once

#include "engine/Layer.h"
#include "engine/Weak.h"

#include <vector>

class CFalseCheesesMg;
class CKXLayer;

namespace engine {
class Node;
}

// The skill system's factory. Made hidden during the battle's loading, it makes
// the managers of the skills (ids 1 to 8), the battle items (9 to 12) and the
// spider attacks (13 to 16) and adds each to the running battle layer, not to
// itself, at its z order; the spider attacks also under a tag equal to their z
// order, by which the spiders find them. The managers of ids 1 to 12 must be made
// or the layer is not: a failed initialisation takes away every manager it added,
// so a retry of the loading step starts clean; a spider attack whose manager
// cannot be made is left out. Until the fight begins the layer's shield lies over
// the field, and start() shows the layer and takes the shield away.
class CSkillLayer : public engine::Layer {
public:
    // A new skill layer with every manager in the battle, autoreleased; null on
    // failure, with none of its managers left behind.
    static CSkillLayer* create();

    // Makes the managers and the shield.
    bool init() override;

    // The fight begins: the layer shows and its shield goes.
    void start();
    // Makes the manager of the id and adds it to the running battle layer (the
    // decoy manager is kept in m_pFalseCheesesMg first); false for an id outside
    // 1 to 16, without a running battle, or when the manager cannot be made.
    bool _createSkill(unsigned id);

    // A full-screen touch eater, a child until the fight begins; null after.
    CKXLayer* m_pShield = nullptr;
    // The decoy skill's manager, a child of the battle layer; null while the
    // battle has none.
    engine::Weak<CFalseCheesesMg> m_pFalseCheesesMg;

protected:
    CSkillLayer() = default;

private:
    // Takes every manager this layer added out of the battle again.
    void _removeSkills();

    // The managers this layer added to the battle, in the order made.
    std::vector<engine::Weak<engine::Node>> m_vManagers;
};
