#pragma once

// The looping animation a spider runs under action tag 1. The attack animation
// plays once and is not tracked here.
enum E_ANIM_SPIDER : unsigned {
    E_ANIM_SPIDER_RUN = 1,
    E_ANIM_SPIDER_ATTACK = 2,
};
