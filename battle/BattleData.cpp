/*
 * Creates the database when its shared pointer is null; the stage read goes through that same
 * accessor.
 */
#include "battle/BattleData.h"

#include "data/CStaticDB.h"
#include "frame/CGameManager.h"

CStaticDB* GetStaticDB() {
    if (CStaticDB::m_pThis == nullptr) {
        CStaticDB::m_pThis = new CStaticDB();
    }
    return CStaticDB::m_pThis;
}

bool ReadCurrentStage(st_Stage_DB& out) {
    const auto stage = static_cast<unsigned char>(CGameManager::Instance()->m_uStageNum);
    return GetStaticDB()->readStageDB(out, stage);
}
