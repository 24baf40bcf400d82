/*
 * Reads spider pairs through PairList and writes them into the profile, where a pair's place in
 * the list decides its pet slot. writeInto should follow a successful parse: with no pairs it
 * empties every pet slot.
 */
#include "play/SpiderLoadout.h"

#include "profile/CPlayer.h"

#include <cstdint>

namespace {

constexpr std::size_t kSlots = CPlayer::kPetSlots;
constexpr std::int64_t kLastKind = CPlayer::kSpiders;
// The followers a kind may have.
constexpr std::int64_t kMostFollowers = 4;
// Every value is stored at once.
constexpr bool kFlush = true;

}  // namespace

bool SpiderLoadout::parse(const std::string& value, std::string& error) {
    if (PairList(kSlots, {1, kLastKind}, {0, kMostFollowers}).read(value, m_entries)) {
        return true;
    }
    error = "host: option '--spiders' needs one or " + std::to_string(kSlots) +
            " KIND:FOLLOWERS separated by commas, each kind from 1 to " + std::to_string(kLastKind) +
            " at most once, each with 0 to " + std::to_string(kMostFollowers) + " followers, got '" + value + "'";
    return false;
}

void SpiderLoadout::writeInto(CPlayer& player) const {
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        // With one pair, slot 1 is filled and slot 2 is set to 0.
        if (slot > m_entries.size()) {
            player.setEquipSpider(slot, 0, kFlush);
            continue;
        }
        const PairList::Pair& entry = m_entries[slot - 1];
        // The kind is unlocked, usable and has its followers before it is equipped, so a listener
        // to the equip message finds it complete.
        player.setSpiderUnlocked(entry.key, true, kFlush);
        player.setSpiderCanUse(entry.key, true, kFlush);
        player.setSpiderFollowersNums(entry.key, entry.value, kFlush);
        player.setEquipSpider(slot, entry.key, kFlush);
    }
}
