#pragma once

#include "play/PairList.h"

#include <string>
#include <vector>

class CPlayer;

// A test loadout for the host's battle, given as "--loadout SKILL:LEVEL,...":
// one to five touch skills (ids 1 to 8, each at most once) for the skill slots 1
// up, each at a level from 1 to 6. Written into the profile before the battle
// starts, it opens that many slots, equips the skills there at their levels and
// empties the slots after them; the profile keeps it for later runs. The item
// of "--item ITEM:STOCK" (9 to 12, a stock from 0 to 999) belongs to the
// loadout too: it is equipped with that stock and charged full. The battle
// tutorials of what it equips (the burn's, the grenade's, the frost's, the
// magnet's and the laser's) are marked seen, as a player who got these by
// playing has seen them: a loadout on a new profile meets no tutorial its
// player could not have passed.
class SkillLoadout {
public:
    // Reads the option's value; false, with a message naming it, when it is not
    // a loadout.
    bool parse(const std::string& value, std::string& error);
    // Reads the item option's value; false, with a message naming it, when it is
    // not an item with its stock.
    bool parseItem(const std::string& value, std::string& error);
    // Whether neither skills nor an item were read.
    bool empty() const { return !hasSkills() && !hasItem(); }
    // Whether skills were read, and whether an item was.
    bool hasSkills() const { return !m_entries.empty(); }
    bool hasItem() const { return m_item != 0; }
    // Writes the loadout into the profile, each value stored at once.
    void writeInto(CPlayer& player) const;

private:
    // Each skill with its level.
    std::vector<PairList::Pair> m_entries;
    // The item and its stock; item 0 for none.
    unsigned m_item = 0;
    unsigned m_stock = 0;
};
