#pragma once

namespace CJQ {

// One fly kind of the shooting game, before stage scaling.
struct stCorpseFly {
    // Kind 1 to 13; 0 in the empty record.
    int nKind = 0;
    // Health.
    float fHp = 0.0f;
    // Walking speed in design pixels per second.
    float fSpeed = 0.0f;
    // Score of a kill, multiplied by the stage when paid.
    int nScore = 0;
    // Gold of a kill.
    int nGold = 0;
    // 1 for kind 7, 0 otherwise; no rule reads it.
    int nMark = 0;
    // Sprite scale.
    float fScale = 0.0f;

    bool operator==(const stCorpseFly&) const = default;
};

}  // namespace CJQ
