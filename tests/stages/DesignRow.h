#pragma once

#include "data/StageRecordMakers.h"
#include "data/st_Fly_Group_DB.h"

// A fly group as the design writes it: start, window, count, type, hit points, bite, speed,
// scale, gold, target, appearance kind and rectangle (a point for kind 6, zero otherwise).
struct DesignRow {
    unsigned start, window, count, type, hp, bite, speed;
    float scale;
    unsigned gold;
    float tx, ty;
    unsigned kind;
    float x = 0, y = 0, w = 0, h = 0;
};

// The group the record makers build from a design row.
inline st_Fly_Group_DB groupOf(const DesignRow& r) {
    const st_Appear_Info appear(r.kind, engine::Rect(r.x, r.y, r.w, r.h));
    const st_Fly_DB fly = MakeFlyDB(r.type, r.hp, r.bite, r.speed, r.scale, r.gold, engine::Point(r.tx, r.ty), appear);
    return MakeFlyGroupDB(r.start, r.window, r.count, fly, MakeDefaultEventInfo());
}
