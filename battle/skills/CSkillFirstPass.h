#pragma once

#include <cstdint>

// The count an area effect keeps for the achievements: how many flies its first
// hit pass caught, the pass in the frame after its cast. The effect counts the
// flies of that pass (countFirstPass) and closes every pass (closePass); the
// close of the first raises the battle's counter of the skill to the count if
// the count is larger, and in the endless mode sets the profile's counter of the
// skill to the same value and stores it at once. Later passes count nothing.
class CSkillFirstPass {
public:
    // More flies caught (one by default), while the pass is the first.
    void countFirstPass(unsigned flies = 1);
    // The end of a pass of the skill's effect.
    void closePass(unsigned skillId);

    // The next hit pass is the first.
    bool m_bFirstPass = true;
    // Flies counted by the first pass.
    std::uint32_t m_iFirstPassNums = 0;

protected:
    CSkillFirstPass() = default;
    ~CSkillFirstPass() = default;
};
