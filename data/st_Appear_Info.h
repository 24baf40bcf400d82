#pragma once

#include "engine/Geometry.h"

// Where a fly or an event object enters the field.
struct st_Appear_Info {
    // 1 top edge, 2 bottom edge, 3 left edge, 4 right edge, 5 one of the four
    // edges at random, 6 a point inside the rectangle.
    unsigned kind = 6;
    // Read only for kind 6: lower-left corner and size in design pixels.
    engine::Rect rect{480.0f, 320.0f, 0.0f, 0.0f};

    // The centre of the field.
    st_Appear_Info() = default;
    // A given kind and rectangle.
    st_Appear_Info(unsigned appearKind, const engine::Rect& appearRect) : kind(appearKind), rect(appearRect) {}

    bool operator==(const st_Appear_Info&) const = default;
};
