#include "play/SkillLoadout.h"

#include "data/st_Skill_Info.h"
#include "engine/testing/NumberText.h"
#include "profile/CPlayer.h"

#include <cstdint>

namespace {

// The skill bar's slots and the touch skills' ids and levels.
constexpr std::size_t kSlots = 5;
constexpr std::int64_t kLastSkill = CPlayer::kSkills;
constexpr std::int64_t kLastLevel = CPlayer::kMaxSkillLevel;
// The battle items and the most stock the option gives.
constexpr std::int64_t kFirstItem = CPlayer::kFirstItem;
constexpr std::int64_t kLastItem = CPlayer::kFirstItem + CPlayer::kItems - 1;
constexpr std::int64_t kMostStock = 999;
// Every value is stored at once.
constexpr bool kFlush = true;

// The battle tutorials of the skills and items that have one: the burn's drag on
// stage 1, the grenade's and the frost's taps, the magnet's and the laser's.
struct Tutorial {
    unsigned skill;
    unsigned guide;
};
constexpr Tutorial kTutorials[] = {{1, 4}, {2, 1}, {3, 3}, {10, 10}, {12, 9}};

// Marks the battle tutorial of the skill or item seen, if it has one.
void markTutorialSeen(CPlayer& player, unsigned skill) {
    for (const Tutorial& tutorial : kTutorials) {
        if (tutorial.skill == skill) {
            player.setGuideView(tutorial.guide, true, kFlush);
        }
    }
}

}  // namespace

bool SkillLoadout::parse(const std::string& value, std::string& error) {
    if (PairList(kSlots, {1, kLastSkill}, {1, kLastLevel}).read(value, m_entries)) {
        return true;
    }
    error = "host: option '--loadout' needs one to " + std::to_string(kSlots) +
            " SKILL:LEVEL separated by commas, each skill from 1 to " + std::to_string(kLastSkill) +
            " at most once, each level from 1 to " + std::to_string(kLastLevel) + ", got '" + value + "'";
    return false;
}

bool SkillLoadout::parseItem(const std::string& value, std::string& error) {
    m_item = 0;
    const std::size_t colon = value.find(':');
    std::int64_t item = 0;
    std::int64_t stock = 0;
    const bool read = colon != std::string::npos && engine::testing::parseWholeNumber(value.substr(0, colon), item) &&
                      engine::testing::parseWholeNumber(value.substr(colon + 1), stock);
    if (read && item >= kFirstItem && item <= kLastItem && stock >= 0 && stock <= kMostStock) {
        m_item = static_cast<unsigned>(item);
        m_stock = static_cast<unsigned>(stock);
        return true;
    }
    error = "host: option '--item' needs ITEM:STOCK, an item from " + std::to_string(kFirstItem) + " to " +
            std::to_string(kLastItem) + " and a stock from 0 to " + std::to_string(kMostStock) + ", got '" + value +
            "'";
    return false;
}

void SkillLoadout::writeInto(CPlayer& player) const {
    if (m_item != 0) {
        player.setEquipItem(m_item, kFlush);
        player.setItemUseNums(m_item, m_stock, kFlush);
        player.setItemSaveProgress(m_item, player.getSkillInfo(m_item).coolDown, kFlush);
        markTutorialSeen(player, m_item);
    }
    if (m_entries.empty()) {
        return;
    }
    player.setSkillSlots(static_cast<unsigned>(m_entries.size()), kFlush);
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        if (slot > m_entries.size()) {
            player.setEquipSkill(slot, 0, kFlush);
            continue;
        }
        const PairList::Pair& entry = m_entries[slot - 1];
        player.setSkillLvUp(entry.key, entry.value, kFlush);
        player.setEquipSkill(slot, entry.key, kFlush);
        markTutorialSeen(player, entry.key);
    }
}
