#include "data/CEndlessTable.h"

#include "frame/GameRandom.h"

bool CEndlessTable::build(st_Endless_Stage_DB& stage) {
    return true;
}

bool CEndlessTable::enhanceHpToFlyDB(std::vector<st_Fly_Group_DB>& groups, unsigned level) {
    return true;
}

unsigned CEndlessTable::randLayoutIndex() {
    return static_cast<unsigned>(gameRandom().lrand48() % kLayoutCount);
}
