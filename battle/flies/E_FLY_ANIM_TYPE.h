#pragma once

// The looping animation a fly runs: three flying variants (the boss has a
// fourth), eating and stuck.
enum E_FLY_ANIM_TYPE : unsigned {
    E_FLY_ANIM_NONE = 0,
    E_FLY_ANIM_FLY_1 = 1,
    E_FLY_ANIM_FLY_2 = 2,
    E_FLY_ANIM_FLY_3 = 3,
    E_FLY_ANIM_EAT = 4,
    E_FLY_ANIM_STICK = 5,
};
