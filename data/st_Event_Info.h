#pragma once

#include "data/st_Appear_Info.h"

// Which object a timed event brings and where; it also ends every fly group,
// where nothing reads it.
struct st_Event_Info {
    // 0 garbage can, 1 cloud, 2 water pipe, 3 wave banner.
    unsigned type = 0;
    // The variant handed to the cloud, or the edge a water pipe slides in from.
    unsigned kind = 5;
    // The object's sprite scale.
    float scale = 1.0f;
    // Where the object is placed.
    st_Appear_Info appear;

    bool operator==(const st_Event_Info&) const = default;
};
