#pragma once

#include "data/st_Event_Info.h"
#include "data/st_Fly_DB.h"

// One wave of flies of one kind.
struct st_Fly_Group_DB {
    // Fight second at which the release begins.
    unsigned start = 0;
    // Seconds over which the flies are released; 0 releases them all at once.
    unsigned window = 0;
    unsigned count = 0;
    // The fly sent, count times.
    st_Fly_DB fly;
    // Always the default event part; the spawner ignores it.
    st_Event_Info event;
    // Flies not yet released: 0 in the tables, set and lowered by the spawner.
    unsigned remaining = 0;

    bool operator==(const st_Fly_Group_DB&) const = default;
};
