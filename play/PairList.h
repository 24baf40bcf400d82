#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The shape of the host's loadout options: "KEY:VALUE[,KEY:VALUE...]", one to
// `most` pairs separated by commas, each key within its range and given at most
// once, each value within its own range. read() takes the whole text or nothing;
// the option names what went wrong.
class PairList {
public:
    struct Pair {
        unsigned key;
        unsigned value;
    };
    // The whole numbers from first to last.
    struct Range {
        std::int64_t first;
        std::int64_t last;
    };

    PairList(std::size_t most, Range keys, Range values);

    // The pairs of the text, in the order given; false, with no pairs, when the
    // text is not such a list.
    bool read(const std::string& text, std::vector<Pair>& pairs) const;

private:
    // Reads one "KEY:VALUE".
    bool _readPair(const std::string& text, Pair& pair) const;

    std::size_t m_most;
    Range m_keys;
    Range m_values;
};
