/*
 * Changes only the odds of the inherited dodge: of the remainders 0, 1 and 2, the first two dodge.
 */
#include "battle/flies/CFlyRageNinja.h"

#include "base/GameRandom.h"
#include "engine/Create.h"

CFlyRageNinja* CFlyRageNinja::create(st_Fly_DB* record) {
    return engine::create(new CFlyRageNinja(), record);
}

bool CFlyRageNinja::_drawDodge() {
    return gameRandom().lrand48() % 3 != 2;
}
