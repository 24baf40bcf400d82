#pragma once

#include "battle/spiders/CSpiderBase.h"

// The silk spider: its weapon shoots silk at the target's place.
class CSpiderFixed : public CSpiderBase {
public:
    // A new spider of the kind, autoreleased; null when the profile has no record
    // of the kind or its first frame is missing.
    static CSpiderFixed* create();

    // The kind's initialisation.
    bool init() override;

protected:
    CSpiderFixed() = default;

    // The silk flies at any target still set, dying or not.
    bool _firesAtAttackEnd() const override;
};
