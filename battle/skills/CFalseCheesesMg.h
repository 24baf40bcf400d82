#pragma once

#include "battle/skills/CTouchSkillMg.h"
#include "engine/Geometry.h"

class CFalseCheese;

// The manager of skill 8, the decoy cake, and the registry of the decoys on the
// field: each decoy is a child of the manager under its own tag and sits in
// m_pEffectArray in the order it was placed. The cake layer asks it for the
// nearest intact decoy, the flies for a decoy by tag. Its touches are on while it
// is shown. Placing a decoy comes with the decoy skill; until then a touch for it
// is taken and places nothing, and both queries answer "none".
class CFalseCheesesMg : public CTouchSkillMg {
public:
    // A new manager without decoys, autoreleased; null on failure.
    static CFalseCheesesMg* create();

    // Initialises the manager; its touches follow its visibility.
    bool init() override;

    // The nearest intact decoy to the point (the one placed first on equal
    // distances): its tag and place; false when no decoy is intact.
    bool getRecentlyFalseCheese(const engine::Point& point, unsigned& tag, engine::Point& position) const;
    // The decoy with the tag among the children, or null.
    CFalseCheese* getFalseCheese(unsigned tag) const;

protected:
    CFalseCheesesMg();

    bool _castAt(unsigned slot, const engine::Point& point) override;
};
