#pragma once

#include "battle/spiders/CSpiderBase.h"

// The gas spider: its weapon leaves a poison cloud where it stands.
class CSpiderFart : public CSpiderBase {
public:
    // A new spider of the kind, autoreleased; null when the profile has no record
    // of the kind or its first frame is missing.
    static CSpiderFart* create();

    // The kind's initialisation.
    bool init() override;

protected:
    CSpiderFart() = default;

    // The cloud comes after every roaming or chase attack, with a target or not.
    bool _firesAtAttackEnd() const override;
};
