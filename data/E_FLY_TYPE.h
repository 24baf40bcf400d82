#pragma once

// The thirteen kinds of enemy fly. The number picks the fly's class and its
// pictures; 10 to 12 are the stronger variants of 2, 4 and 6.
enum E_FLY_TYPE : unsigned {
    E_FLY_COMMON = 1,
    E_FLY_RAPIDLY = 2,
    E_FLY_HEAVY = 3,
    E_FLY_NIBBREL = 4,
    E_FLY_GHOST = 5,
    E_FLY_NINJA = 6,
    E_FLY_GOLD = 7,
    E_FLY_FLOUR = 8,
    E_FLY_BOSS = 9,
    E_FLY_RAGE_RAPIDLY = 10,
    E_FLY_RAGE_NIBBREL = 11,
    E_FLY_RAGE_NINJA = 12,
    E_FLY_ELITE = 13,
};
