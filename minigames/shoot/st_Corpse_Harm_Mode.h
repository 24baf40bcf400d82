#pragma once

namespace CJQ {

// One arrow modifier. A field of -1 (or -1.0) leaves the spider's value alone
// when the mode is merged in or taken out.
struct st_Corpse_Harm_Mode {
    // Mode 0 to 3, the button index of its arrow kind.
    int nKind = 0;
    // Damage factor.
    float fFactor = 0.0f;
    // Look and hit rule: 0 or 1 plain silk, 2 big silk with a wider splash, 3 piercing.
    int nSilkKind = 0;
    // 1: two more arrows at +-15 degrees.
    int nMultiShot = 0;
    // Flat damage added.
    int nHarmAdd = 0;
    // Factor on the hit reach.
    float fScale = 0.0f;

    bool operator==(const st_Corpse_Harm_Mode&) const = default;
};

}  // namespace CJQ
