#include "battle/CFlyLayer.h"

#include "engine/Create.h"
#include "engine/Log.h"

CFlyLayer* CFlyLayer::create(std::vector<st_Fly_Group_DB>& groups, unsigned kind, unsigned total) {
    return engine::create(new CFlyLayer(), groups, kind, total);
}

bool CFlyLayer::init(std::vector<st_Fly_Group_DB>& groups, unsigned kind, unsigned total) {
    engine::log("CFlyLayer::init");
    if (!engine::Layer::init()) {
        return false;
    }
    for (st_Fly_Group_DB& group : groups) {
        group.remaining = group.count;
    }
    m_vFlyGroups = groups;
    m_iStageType = kind;
    m_iFlyTotal = total;
    return true;
}

void CFlyLayer::start() {
    setVisible(true);
}

void CFlyLayer::updateSentFlies(unsigned /*second*/) {}

void CFlyLayer::clearFlyInAshes() {}
