#pragma once

#include <array>

namespace CJQ {

// One item of the arrow shop. Texts are UTF-8 with a terminating zero; the price
// arrays are indexed by the current level and give the price of the next one.
// A new record holds the defaults callers pass to the lookup: texts empty,
// nMaxLevel 5, anExtraA, anDiamond and anCake 0 and anExtraB 1.
struct st_Corpse_Shop_Items {
    static constexpr unsigned kLevels = 10;

    std::array<char, 32> szName{};
    std::array<char, 64> szDescribe{};
    // What one level gives.
    std::array<char, 64> szLevelInfo{};
    // The highest level from which one more can be bought: levels end at nMaxLevel + 1.
    unsigned nMaxLevel = 5;
    std::array<int, kLevels> anExtraA{};
    std::array<int, kLevels> anDiamond{};
    std::array<int, kLevels> anCake{};
    std::array<int, kLevels> anExtraB{1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

    bool operator==(const st_Corpse_Shop_Items&) const = default;
};

}  // namespace CJQ
