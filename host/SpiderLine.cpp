/*
 * Checks a pet slot number and plans a one-frame tap on that slot's button in the battle HUD. The
 * button is looked up when the plan is made, not when the line is parsed, so a script can be read
 * before any battle runs.
 */
#include "host/SpiderLine.h"

#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "engine/Sprite.h"
#include "engine/testing/Lookup.h"
#include "engine/testing/NumberText.h"
#include "profile/CPlayer.h"
#include "widgets/CKXButton.h"

#include <cstdint>

namespace {

constexpr std::int64_t kSlots = CPlayer::kPetSlots;

// The button of the pet slot while the HUD shows it, else null.
const CKXButton* shownButton(unsigned slot) {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFightUI == nullptr || !core->m_pFightUI->isVisible()) {
        return nullptr;
    }
    // Each slot but 1 falls to the second button; parse limits the range, while the constructor
    // takes the slot unchecked.
    const CKXButton* button = slot == 1 ? core->m_pFightUI->m_pSpiderBtn1 : core->m_pFightUI->m_pSpiderBtn2;
    // A hidden button counts as none, which leaves the plan empty.
    return button != nullptr && button->isVisible() ? button : nullptr;
}

}  // namespace

SpiderLine::SpiderLine(unsigned slot) : BattleTouchLine("spider " + std::to_string(slot), 0.0), m_slot(slot) {}

std::unique_ptr<engine::testing::HostGameCommand> SpiderLine::parse(const std::vector<std::string>& words,
                                                                    std::string& error) {
    std::int64_t slot = 0;
    if (words.size() != 2 || !engine::testing::parseWholeNumber(words[1], slot) || slot < 1 || slot > kSlots) {
        // Joins whatever followed the verb for the message: "spider 1 2" shows '1 2', and a bare
        // "spider" shows ''.
        std::string given;
        for (std::size_t i = 1; i < words.size(); ++i) {
            given += (i > 1 ? " " : "") + words[i];
        }
        error = "'spider' needs a pet slot from 1 to " + std::to_string(kSlots) + ", got '" + given + "'";
        return nullptr;
    }
    return std::make_unique<SpiderLine>(static_cast<unsigned>(slot));
}

std::vector<BattleTouchLine::Frame> SpiderLine::_plan() const {
    const CKXButton* button = shownButton(m_slot);
    if (button == nullptr) {
        return {};
    }
    return _tapAt(engine::testing::worldCentre(button->getSprite()));
}

std::string SpiderLine::_giveUpReason() const {
    return "no spider button for slot " + std::to_string(m_slot);
}
