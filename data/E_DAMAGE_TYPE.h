#pragma once

// The kind of a hit; it picks the hit picture on the fly.
enum E_DAMAGE_TYPE : unsigned {
    E_DAMAGE_NORMAL = 1,
    E_DAMAGE_FIRE = 2,
    E_DAMAGE_ELECTRIC = 3,
    E_DAMAGE_ELECTRIC_STRONG = 4,
    E_DAMAGE_POISON = 5,
};
