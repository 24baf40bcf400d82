/*
 * Fixes the two choices the inherited leg asks for; with no bend, the bend's random draw is
 * skipped too.
 */
#include "battle/flies/CFlyRageRapidly.h"

#include "engine/Create.h"

CFlyRageRapidly* CFlyRageRapidly::create(st_Fly_DB* record) {
    return engine::create(new CFlyRageRapidly(), record);
}

bool CFlyRageRapidly::_bendsLegs() const {
    return false;
}

unsigned CFlyRageRapidly::_burstCases() const {
    return 2;
}
