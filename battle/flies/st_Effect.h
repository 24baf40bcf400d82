#pragma once

#include <cstdint>

// One skill effect running on a fly, kept under its skill id. The tick time
// counts down to the next tick, then starts again from the interval; the life
// counts down to the effect's end.
struct st_Effect {
    std::uint32_t m_iId = 0;
    float m_fTickTime = 0.0f;
    float m_fInterval = 0.0f;
    // What one tick does, e.g. the damage of a tick.
    float m_fValue = 0.0f;
    float m_fLife = 0.0f;
};
