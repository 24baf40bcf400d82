#pragma once

#include "play/PairList.h"

#include <string>
#include <vector>

class CPlayer;

// The pet spiders of the host's test loadout, given as "--spiders
// KIND:FOLLOWERS[,KIND:FOLLOWERS]": one or two spider kinds (1 bite, 2 gas
// cloud, 3 poison spit, 4 silk shot, each at most once) for the pet slots 1 and
// 2, each with 0 to 4 followers. Written into the profile before the battle
// starts, it makes each kind bought and usable, gives it its followers, equips
// it in its slot and empties a slot left over; the profile keeps it for later
// runs.
class SpiderLoadout {
public:
    // Reads the option's value; false, with a message naming it, when it is not
    // a spider loadout.
    bool parse(const std::string& value, std::string& error);
    // Whether a spider loadout was read.
    bool empty() const { return m_entries.empty(); }
    // Writes the spiders into the profile, each value stored at once.
    void writeInto(CPlayer& player) const;

private:
    // Each kind with its followers.
    std::vector<PairList::Pair> m_entries;
};
