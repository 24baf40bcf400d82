#pragma once

#include "data/st_Fly_Group_DB.h"

// One fly group as the generated tables write it: the values a builder hands to
// the record makers, in the order the makers take them.
struct FlyGroupRow {
    unsigned start;
    unsigned window;
    unsigned count;
    unsigned type;
    unsigned hp;
    unsigned bite;
    unsigned speed;
    float scale;
    unsigned gold;
    float targetX;
    float targetY;
    // Entry kind 1 to 6; the rectangle is read only for kind 6.
    unsigned appearKind;
    float appearX;
    float appearY;
    float appearWidth;
    float appearHeight;

    // The group made from this row with the record makers: the default event part, nothing released.
    st_Fly_Group_DB toGroup() const;
};
