#pragma once

#include "battle/spiders/CSpiderBase.h"

// The spitting spider: its weapon spits poison at the target's place.
class CSpiderPoison : public CSpiderBase {
public:
    // A new spider of the kind, autoreleased; null when the profile has no record
    // of the kind or its first frame is missing.
    static CSpiderPoison* create();

    // The kind's initialisation.
    bool init() override;

protected:
    CSpiderPoison() = default;

    // The spit flies at any target still set, dying or not.
    bool _firesAtAttackEnd() const override;
};
