#include "data/stages/CStageFlyGroupTable.h"

std::vector<st_Fly_Group_DB> CStageFlyGroupTable::groupsForStage(int stage) {
    return {};
}
