/*
 * Puts into words what keeps a battle from being decided. The checks in describe run in a fixed
 * order and the first match wins, so an open popup is named even when a tutorial is under way too.
 */
#include "host/BattleHold.h"

#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CPauseUI.h"
#include "frame/CGuide.h"
#include "host/BattleSummary.h"
#include "menus/CBuyTip.h"

namespace {

// The battle's state of the dialogue before the fight; the loading comes before it.
constexpr std::uint32_t kDialogue = 2;

bool shows(const engine::Node* node) {
    return node != nullptr && node->isVisible();
}

}  // namespace

bool BattleHold::isUndecided() {
    return CGameCore::running() != nullptr && !BattleSummary::isDecided();
}

std::string BattleHold::describe() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return "no battle runs";
    }
    if (core->m_iState < kDialogue) {
        return "the battle is loading";
    }
    if (shows(core->m_pPauseUI)) {
        return "the pause popup is open";
    }
    if (core->m_pFightUI != nullptr && shows(core->m_pFightUI->m_pBuyTip)) {
        return "the buy dialog is open";
    }
    // Tested before the dialogue state, so a tutorial running during the dialogue is the one
    // reported.
    if (core->m_iGuideId != 0) {
        const std::string tutorial = "tutorial " + std::to_string(core->m_iGuideId);
        return tutorial + (shows(core->m_pGuide) ? " shows" : " is under way");
    }
    if (core->m_iState == kDialogue) {
        return "the dialogue shows";
    }
    return "nothing holds it, the battle goes on";
}

// The leading space lets a caller append the result directly, as in "not decided within 60 s (the
// pause popup is open)".
std::string BattleHold::aside() {
    return isUndecided() ? " (" + describe() + ")" : std::string();
}
