#pragma once

#include "data/st_Appear_Info.h"
#include "data/st_Event_Info.h"
#include "data/st_Fly_DB.h"
#include "data/st_Fly_Group_DB.h"
#include "engine/Geometry.h"

// The makers every builder of stage events and fly groups uses, so that all
// tables fill their records the same way.

// An event part with the given values.
st_Event_Info MakeEventInfo(unsigned type, unsigned kind, float scale, const st_Appear_Info& appear);
// The event part every fly group carries: type 0, kind 5, scale 1.0, the centre of the field.
st_Event_Info MakeDefaultEventInfo();
// A fly with the given values and both reserved fields 0.
st_Fly_DB MakeFlyDB(unsigned type, unsigned hp, unsigned bite, unsigned speed, float scale, unsigned gold,
                    const engine::Point& target, const st_Appear_Info& appear);
// A fly group with nothing released yet (remaining 0).
st_Fly_Group_DB MakeFlyGroupDB(unsigned start, unsigned window, unsigned count, const st_Fly_DB& fly,
                               const st_Event_Info& event);
// Adds count to total unless the fly type is a gold or flour fly, which never
// count towards a stage's fly total.
void _countFlySum(unsigned& total, unsigned count, unsigned type);
