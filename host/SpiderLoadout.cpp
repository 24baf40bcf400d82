/*
 * Reads a list of KIND:FOLLOWERS pairs and writes it into a player's profile as the equipped
 * spiders. parse fills m_entries in slot order, and writeInto then stores them, so parse has to
 * succeed first for the loadout to hold anything.
 */
#include "host/SpiderLoadout.h"

#include "engine/testing/NumberText.h"
#include "profile/CPlayer.h"

#include <algorithm>
#include <cstdint>

namespace {

constexpr std::size_t kSlots = CPlayer::kPetSlots;
constexpr std::int64_t kLastKind = CPlayer::kSpiders;
// The followers a kind may have.
constexpr std::int64_t kMostFollowers = 4;
// Every value is stored at once.
constexpr bool kFlush = true;

// Reads a whole number from first to last.
bool numberIn(const std::string& text, std::int64_t first, std::int64_t last, unsigned& number) {
    std::int64_t value = 0;
    if (!engine::testing::parseWholeNumber(text, value) || value < first || value > last) {
        return false;
    }
    // Written only on success, so a rejected text leaves the caller's number untouched.
    number = static_cast<unsigned>(value);
    return true;
}

}  // namespace

bool SpiderLoadout::parse(const std::string& value, std::string& error) {
    m_entries.clear();
    std::size_t at = 0;
    // The bound is inclusive so that an empty last piece is still examined: "3:2," leaves at = 4
    // with size 4, and the empty entry is refused. For "3:2,5:0" at goes 0, 4, 8 and passes the
    // size of 7.
    while (at <= value.size()) {
        const std::size_t comma = std::min(value.find(',', at), value.size());
        Entry entry{};
        // The duplicate test comes last because it needs the kind that _parseEntry fills in.
        if (m_entries.size() == kSlots || !_parseEntry(value.substr(at, comma - at), entry) || _holds(entry.kind)) {
            break;
        }
        m_entries.push_back(entry);
        at = comma + 1;
    }
    // Only an accepted final entry moves at past the end; a break leaves it within the text.
    if (at > value.size()) {
        return true;
    }
    m_entries.clear();
    error = "host: option '--spiders' needs one or " + std::to_string(kSlots) +
            " KIND:FOLLOWERS separated by commas, each kind from 1 to " + std::to_string(kLastKind) +
            " at most once, each with 0 to " + std::to_string(kMostFollowers) + " followers, got '" + value + "'";
    return false;
}

bool SpiderLoadout::_parseEntry(const std::string& text, Entry& entry) {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    return numberIn(text.substr(0, colon), 1, kLastKind, entry.kind) &&
           numberIn(text.substr(colon + 1), 0, kMostFollowers, entry.followers);
}

bool SpiderLoadout::_holds(unsigned kind) const {
    return std::any_of(m_entries.begin(), m_entries.end(), [kind](const Entry& entry) { return entry.kind == kind; });
}

void SpiderLoadout::writeInto(CPlayer& player) const {
    for (unsigned slot = 1; slot <= kSlots; ++slot) {
        if (slot > m_entries.size()) {
            // Slots beyond the list are emptied, so nothing equipped earlier remains: a single
            // entry "3:2" puts kind 3 in slot 1 and 0 in slot 2.
            player.setEquipSpider(slot, 0, kFlush);
            continue;
        }
        const Entry& entry = m_entries[slot - 1];
        player.setSpiderUnlocked(entry.kind, true, kFlush);
        player.setSpiderCanUse(entry.kind, true, kFlush);
        // Followers are stored by kind, not by slot, so two entries of one kind could not keep
        // separate counts.
        player.setSpiderFollowersNums(entry.kind, entry.followers, kFlush);
        player.setEquipSpider(slot, entry.kind, kFlush);
    }
}
