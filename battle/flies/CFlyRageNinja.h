#pragma once

#include "battle/flies/CFlyNinja.h"

// The rage ninja (type 12): a ninja that dodges two hits in three.
class CFlyRageNinja : public CFlyNinja {
public:
    // A new rage ninja of the record, placed and hidden, autoreleased; null
    // when the record's first frame is missing.
    static CFlyRageNinja* create(st_Fly_DB* record);

protected:
    CFlyRageNinja() = default;

    bool _drawDodge() override;
};
