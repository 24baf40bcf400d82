#include "host/BattleSummary.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "engine/Log.h"

#include <string>

bool BattleSummary::isDecided() {
    const CGameCore* core = CGameCore::running();
    return core != nullptr && core->m_bBattleOver && core->m_pCoreAchieve != nullptr;
}

void BattleSummary::report() {
    if (!isDecided()) {
        return;
    }
    CGameCore* core = CGameCore::running();
    if (m_reported.get() == core) {
        return;
    }
    m_reported = core;
    const CCoreAchieve& achieve = *core->m_pCoreAchieve;
    const unsigned stage = core->m_stStage.stage;
    const std::string where = stage == 0 ? std::string("endless") : "stage " + std::to_string(stage);
    const unsigned kills = core->m_pFlyLayer != nullptr ? core->m_pFlyLayer->m_deadedTotal : 0;
    engine::printStdout("battle: %s %s, %u stars, %u kills, %d s, +%u gold +%u cakes", where.c_str(),
                        achieve.m_iStars != 0 ? "victory" : "defeat", achieve.m_iStars, kills, core->m_iFightTime,
                        achieve.m_iGold, achieve.m_iCake);
}
