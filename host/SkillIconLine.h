#pragma once

#include "host/BattleTouchLine.h"

// The script line "skill N": taps the centre of the skill bar's icon of skill
// slot N (1 to 5) in one frame. When the running battle has no icon for the slot
// it reports "host: skill N: no icon for slot N" and takes no frame.
class SkillIconLine : public BattleTouchLine {
public:
    explicit SkillIconLine(unsigned slot);

private:
    std::vector<Frame> _plan() const override;
    std::string _giveUpReason() const override;

    unsigned m_slot;
};
