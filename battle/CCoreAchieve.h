#pragma once

#include <cstdint>

// The statistics of one battle: what happened in the fight, for the rewards, the
// stars and the achievement judge. The battle layer makes a new one when the
// fight starts and owns it.
class CCoreAchieve {
public:
    CCoreAchieve() = default;
    virtual ~CCoreAchieve() = default;
    CCoreAchieve(const CCoreAchieve&) = delete;
    CCoreAchieve& operator=(const CCoreAchieve&) = delete;

    // A counted fight second went by: the kill window's timer grows by dt.
    void coreTimer(float dt);

    // Fight seconds since the kill window last closed.
    float m_fKillTimer = 0.0f;
    // Endless mode: the last wave won.
    std::uint32_t m_iEndlessWave = 0;
};
