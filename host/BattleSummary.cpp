/*
 * Prints the running battle's result and, in endless mode, a line when the wave number has changed
 * since the last call. report may be called again and again: m_watched and m_seen hold the battle
 * and the values of the previous call, and m_reported the battle whose result is already out, so
 * that result is printed once. The result lines are also collected in m_decided.
 */
#include "host/BattleSummary.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CTreasureChest.h"
#include "engine/Log.h"
#include "frame/CGameManager.h"

#include <cstdio>
#include <string>

bool BattleSummary::isDecided() {
    const CGameCore* core = CGameCore::running();
    return core != nullptr && core->m_bBattleOver && core->m_pCoreAchieve != nullptr;
}

void BattleSummary::report() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pCoreAchieve == nullptr) {
        return;
    }
    if (CGameManager::Instance()->m_bOpenEndless) {
        // Done before the decision is looked at, so a wave change seen on the final call is
        // printed ahead of the battle's result.
        _reportClearedLayout(*core);
    }
    if (!core->m_bBattleOver || m_reported.get() == core) {
        return;
    }
    m_reported = core;
    m_decided.push_back(_reportDecided(*core));
}

void BattleSummary::_reportClearedLayout(CGameCore& core) {
    const EndlessSeen now = _seeEndless(core);
    // The first call for a battle only records, having nothing to compare with. When the wave goes
    // from 4 to 5, the line shows 5 with the layout and chest gold seen on the previous call,
    // before they are overwritten below.
    const bool cleared = m_watched.get() == &core && now.wave != m_seen.wave;
    if (cleared) {
        engine::printStdout("endless: wave %u cleared, layout %u, chest %u gold", now.wave, m_seen.layout,
                            m_seen.chestGold);
    }
    m_watched = &core;
    m_seen = now;
}

std::string BattleSummary::_reportDecided(const CGameCore& core) {
    const CCoreAchieve& achieve = *core.m_pCoreAchieve;
    const unsigned stage = core.m_stStage.stage;
    const std::string where = stage == 0 ? std::string("endless") : "stage " + std::to_string(stage);
    const unsigned kills = core.m_pFlyLayer != nullptr ? core.m_pFlyLayer->m_deadedTotal : 0;
    char text[160];
    // One star or more is a victory, none a defeat. The gold is a sum: 100 earned and 50 as reward
    // print as "+150 gold".
    std::snprintf(text, sizeof text, "battle: %s %s, %u stars, %u kills, %d s, +%u gold +%u cakes", where.c_str(),
                  achieve.m_iStars != 0 ? "victory" : "defeat", achieve.m_iStars, kills, core.m_iFightTime,
                  achieve.m_iGold + achieve.m_iRewardGold, achieve.m_iCake);
    engine::printStdout("%s", text);
    return text;
}

BattleSummary::EndlessSeen BattleSummary::_seeEndless(const CGameCore& core) {
    EndlessSeen seen;
    seen.wave = core.m_pCoreAchieve->m_iEndlessWave;
    seen.layout = core.m_iEndlessLayout;
    // Without a fight UI or a chest, chestGold keeps the default it has in EndlessSeen.
    if (core.m_pFightUI != nullptr && core.m_pFightUI->m_pTreasureChest != nullptr) {
        seen.chestGold = core.m_pFightUI->m_pTreasureChest->m_iRewardGold;
    }
    return seen;
}
