#include "data/CStaticDB.h"

#include "data/CEndlessTable.h"
#include "data/StageRecordMakers.h"
#include "data/stages/CStageFlyGroupTable.h"
#include "engine/Log.h"

CStaticDB* CStaticDB::m_pThis = nullptr;

bool CStaticDB::init() {
    if (m_bInited) {
        return true;
    }
    engine::log("CStaticDB::init");
    using Builder = bool (CStaticDB::*)();
    static constexpr Builder kBuilders[] = {
        &CStaticDB::_initStagesDB,
        &CStaticDB::_initEndlessStagesDB,
    };
    for (Builder builder : kBuilders) {
        if (!(this->*builder)()) {
            return false;
        }
    }
    m_bInited = true;
    return true;
}

bool CStaticDB::_initStagesDB() {
    engine::log("CStaticDB::_initStagesDB");
    st_Stage_DB working;
    for (unsigned stage = 1; stage <= 100; ++stage) {
        const auto key = static_cast<unsigned char>(stage);
        unsigned total = 0;
        working.stage = stage;
        working.task = _initGetStageTask(key);
        working.cheeses = _initGetStageCheeses(key);
        working.events = _initGetStageHappenEvents(key);
        working.flyGroups = _initGetFlyGroups(key, total);
        working.flyTotal = total;
        if (working.task.kind == 5 || working.task.kind == 1) {
            working.task.target = total;
        }
        m_stages[stage] = working;
    }
    return true;
}

st_Stage_Task CStaticDB::_initGetStageTask(unsigned char stage) {
    (void)stage;
    return st_Stage_Task();
}

std::vector<st_Cheese_DB> CStaticDB::_initGetStageCheeses(unsigned char stage) {
    (void)stage;
    return {};
}

std::vector<st_Happen_Event> CStaticDB::_initGetStageHappenEvents(unsigned char stage) {
    (void)stage;
    return {};
}

std::vector<st_Fly_Group_DB> CStaticDB::_initGetFlyGroups(unsigned char stage, unsigned& total) {
    std::vector<st_Fly_Group_DB> groups = CStageFlyGroupTable::groupsForStage(stage);
    for (const st_Fly_Group_DB& group : groups) {
        _countFlySum(total, group.count, group.fly.type);
    }
    return groups;
}

bool CStaticDB::readStageDB(st_Stage_DB& record, unsigned char stage) {
    if (stage == 0) {
        // Made from the endless stage at read time: it is built after the campaign stages.
        record = st_Stage_DB();
        record.task = m_endless.task;
        record.cheeses = m_endless.cheeses;
        return true;
    }
    const auto found = m_stages.find(stage);
    if (found == m_stages.end()) {
        return false;
    }
    record = found->second;
    return true;
}

bool CStaticDB::_initEndlessStagesDB() {
    return CEndlessTable::build(m_endless);
}

bool CStaticDB::readEndlessInfo(st_Endless_Stage_DB& out) {
    out = m_endless;
    return true;
}

bool CStaticDB::readEndlessFlyDB(unsigned index, unsigned level, st_Endless_Fly_DB& out) {
    if (!m_bInited || index >= CEndlessTable::kLayoutCount || index >= m_endless.layouts.size()) {
        return false;
    }
    st_Endless_Fly_DB layout = m_endless.layouts[index];
    _enhanceHpToFlyDB(layout.flyGroups, level);
    out = layout;
    return true;
}

unsigned CStaticDB::randEndlessStages() {
    return CEndlessTable::randLayoutIndex();
}

bool CStaticDB::_enhanceHpToFlyDB(std::vector<st_Fly_Group_DB>& groups, unsigned level) {
    return CEndlessTable::enhanceHpToFlyDB(groups, level);
}
