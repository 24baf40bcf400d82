/*
 * Turns a skill slot into a one-frame tap on its icon, looked up through the running battle's HUD
 * when the plan is made. An empty plan stands for a missing battle, HUD, skill layer or icon.
 */
#include "host/SkillIconLine.h"

#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CSkillShow.h"
#include "battle/ui/CSkillUILayer.h"
#include "engine/Sprite.h"

#include <string>

SkillIconLine::SkillIconLine(unsigned slot) : BattleTouchLine("skill " + std::to_string(slot), 0.0), m_slot(slot) {}

std::vector<BattleTouchLine::Frame> SkillIconLine::_plan() const {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFightUI == nullptr || core->m_pFightUI->m_pSkillUILayer == nullptr) {
        return {};
    }
    const CSkillShow* icon = core->m_pFightUI->m_pSkillUILayer->getIcon(m_slot);
    if (icon == nullptr) {
        return {};
    }
    // The picture's position is relative to the icon node, hence the conversion to world space.
    return _tapAt(icon->convertToWorldSpace(icon->m_pIcon->getPosition()));
}

std::string SkillIconLine::_giveUpReason() const {
    return "no icon for slot " + std::to_string(m_slot);
}
