/*
 * Counts the flies caught by an effect's first hit pass and keeps the highest count per skill.
 */
#include "battle/skills/CSkillFirstPass.h"

#include "battle/CCoreAchieve.h"
#include "battle/CGameCore.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"

#include <algorithm>

void CSkillFirstPass::countFirstPass(unsigned flies) {
    if (m_bFirstPass) {
        m_iFirstPassNums += flies;
    }
}

void CSkillFirstPass::closePass(unsigned skillId) {
    if (!m_bFirstPass) {
        return;
    }
    // The flag falls before the battle is looked up, so counting ends even when there are no
    // statistics to write to.
    m_bFirstPass = false;
    CGameCore* core = CGameCore::running();
    CCoreAchieve* achieve = core != nullptr ? core->m_pCoreAchieve.get() : nullptr;
    if (achieve == nullptr) {
        return;
    }
    // With 4 stored, a pass of 7 gives 7 and a pass of 3 leaves 4.
    const unsigned best = std::max(achieve->getSkillEffectNums(skillId), m_iFirstPassNums);
    achieve->setSkillEffectNums(skillId, best);
    if (CGameManager::Instance()->m_bOpenEndless) {
        CPlayer::Instance()->setSkillEffectNums(skillId, best, true);
    }
}
