/*
 * Fills stage event and fly group records from plain values; a group takes its fly and event
 * ready-made, so those two are built first.
 */
#include "data/StageRecordMakers.h"

st_Event_Info MakeEventInfo(unsigned type, unsigned kind, float scale, const st_Appear_Info& appear) {
    st_Event_Info info;
    info.type = type;
    info.kind = kind;
    info.scale = scale;
    info.appear = appear;
    return info;
}

st_Event_Info MakeDefaultEventInfo() {
    return MakeEventInfo(0, 5, 1.0f, st_Appear_Info());
}

st_Fly_DB MakeFlyDB(unsigned type, unsigned hp, unsigned bite, unsigned speed, float scale, unsigned gold,
                    const engine::Point& target, const st_Appear_Info& appear) {
    // The literal zeros replace the record's own defaults, where reserved2 would be 1.0; the
    // defaulted == compares that field too.
    return st_Fly_DB(type, hp, bite, speed, scale, gold, 0, target, appear, 0.0f);
}

st_Fly_Group_DB MakeFlyGroupDB(unsigned start, unsigned window, unsigned count, const st_Fly_DB& fly,
                               const st_Event_Info& event) {
    st_Fly_Group_DB group;
    group.start = start;
    group.window = window;
    group.count = count;
    group.fly = fly;
    group.event = event;
    group.remaining = 0;
    return group;
}

void _countFlySum(unsigned& total, unsigned count, unsigned type) {
    // With total 10, a group of 5 gold flies leaves 10, while 5 common flies make it 15.
    if (type == E_FLY_GOLD || type == E_FLY_FLOUR) {
        return;
    }
    total += count;
}
