#include "data/stages/FlyGroupRow.h"

#include "data/StageRecordMakers.h"

st_Fly_Group_DB FlyGroupRow::toGroup() const {
    const engine::Point target{targetX, targetY};
    // Only a point or rectangle of the field needs its rectangle; edges carry the zero one.
    const engine::Rect rect = appearKind == 6 ? engine::Rect{appearX, appearY, appearWidth, appearHeight}
                                              : engine::Rect{0.0f, 0.0f, 0.0f, 0.0f};
    const st_Appear_Info appear(appearKind, rect);
    const st_Fly_DB fly = MakeFlyDB(type, hp, bite, speed, scale, gold, target, appear);
    return MakeFlyGroupDB(start, window, count, fly, MakeDefaultEventInfo());
}
