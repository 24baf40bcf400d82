/*
 * Cuts the text at its commas, splits each piece at its first colon and checks both numbers
 * against their ranges. A single bad piece, repeated key or surplus pair clears what was gathered
 * so far.
 */
#include "play/PairList.h"

#include "engine/testing/NumberText.h"

#include <algorithm>

namespace {

// Reads a whole number within the range.
bool numberIn(const std::string& text, const PairList::Range& range, unsigned& number) {
    std::int64_t value = 0;
    // The range is checked in signed 64 bits before the cast, so a negative or huge number is
    // refused and cannot wrap into range.
    if (!engine::testing::parseWholeNumber(text, value) || value < range.first || value > range.last) {
        return false;
    }
    number = static_cast<unsigned>(value);
    return true;
}

bool holds(const std::vector<PairList::Pair>& pairs, unsigned key) {
    return std::any_of(pairs.begin(), pairs.end(), [key](const PairList::Pair& pair) { return pair.key == key; });
}

}  // namespace

PairList::PairList(std::size_t most, Range keys, Range values) : m_most(most), m_keys(keys), m_values(values) {}

bool PairList::read(const std::string& text, std::vector<Pair>& pairs) const {
    pairs.clear();
    std::size_t at = 0;
    // The <= matters: an empty text or a trailing comma leaves one empty piece, which has no colon
    // and fails the list. After the last real piece, at is size + 1 and the loop ends.
    while (at <= text.size()) {
        const std::size_t comma = std::min(text.find(',', at), text.size());
        Pair pair{};
        if (pairs.size() == m_most || !_readPair(text.substr(at, comma - at), pair) || holds(pairs, pair.key)) {
            pairs.clear();
            return false;
        }
        pairs.push_back(pair);
        at = comma + 1;
    }
    return true;
}

bool PairList::_readPair(const std::string& text, Pair& pair) const {
    const std::size_t colon = text.find(':');
    if (colon == std::string::npos) {
        return false;
    }
    return numberIn(text.substr(0, colon), m_keys, pair.key) && numberIn(text.substr(colon + 1), m_values, pair.value);
}
