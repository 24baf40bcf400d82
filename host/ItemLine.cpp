/*
 * Finds the item button through the running battle's HUD and plans one tap on it, or no frames
 * when any link of that chain is null.
 */
#include "host/ItemLine.h"

#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CItemShow.h"
#include "engine/Sprite.h"

ItemLine::ItemLine() : BattleTouchLine("item", 0.0) {}

std::vector<BattleTouchLine::Frame> ItemLine::_plan() const {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFightUI == nullptr || core->m_pFightUI->m_pItemShow == nullptr) {
        return {};
    }
    const CItemShow* button = core->m_pFightUI->m_pItemShow;
    // The icon's position is relative to m_pItemNode, so that node does the conversion.
    return _tapAt(button->m_pItemNode->convertToWorldSpace(button->m_pItemIcon->getPosition()));
}

std::string ItemLine::_giveUpReason() const {
    return "no item button";
}
