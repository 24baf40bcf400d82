#pragma once

// How a killed fly dies on screen; any other value removes it without an animation.
enum E_DEAD_TYPE : unsigned {
    E_DEAD_VANISH = 1,
    E_DEAD_ASHES = 2,
    E_DEAD_BURNT = 3,
    E_DEAD_SKELETON = 4,
    E_DEAD_POISONED = 5,
};
