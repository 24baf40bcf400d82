#pragma once

#include "engine/Geometry.h"
#include "engine/RefVector.h"
#include "widgets/CKXUpdateLayer.h"

class CFalseCheese;

// The decoy skill's manager and the registry of the decoys on the field: each
// decoy is a child of the manager under its own tag and sits in m_pEffectArray in
// the order it was placed. The cake layer asks it for the nearest intact decoy,
// the flies for a decoy by tag. The touch that places a decoy comes with the
// decoy skill; until then no decoy stands and both queries answer "none".
class CFalseCheesesMg : public CKXUpdateLayer {
public:
    // A new manager without decoys, autoreleased; null on failure.
    static CFalseCheesesMg* create();

    // The nearest intact decoy to the point (the one placed first on equal
    // distances): its tag and place; false when no decoy is intact.
    bool getRecentlyFalseCheese(const engine::Point& point, unsigned& tag, engine::Point& position) const;
    // The decoy with the tag among the children, or null.
    CFalseCheese* getFalseCheese(unsigned tag) const;

    // The decoys in the order they were placed.
    engine::RefVector<CFalseCheese> m_pEffectArray;

protected:
    CFalseCheesesMg() = default;
};
