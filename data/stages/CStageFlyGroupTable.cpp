/*
 * Cuts one stage's run of rows out of the shared campaign array and converts each row to a fly
 * group.
 */
#include "data/stages/CStageFlyGroupTable.h"

#include "data/stages/CampaignFlyGroupRows.h"

std::vector<st_Fly_Group_DB> CStageFlyGroupTable::groupsForStage(int stage) {
    if (stage < 1 || stage > static_cast<int>(stages::kCampaignStageCount)) {
        return {};
    }
    const unsigned first = stages::kCampaignStageFirstRow[stage];
    // The next stage's first row ends this one, so the last stage needs one more index entry after
    // its own.
    const unsigned end = stages::kCampaignStageFirstRow[stage + 1];
    std::vector<st_Fly_Group_DB> groups;
    groups.reserve(end - first);
    for (unsigned i = first; i < end; ++i) {
        groups.push_back(stages::kCampaignFlyGroupRows[i].toGroup());
    }
    return groups;
}
