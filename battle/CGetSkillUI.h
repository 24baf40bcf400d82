#pragma once

#include "widgets/CKXUpdateLayer.h"

#include <cstdint>

// The first-clear reward popup: a modal layer that shows one new skill or item
// (kind 0) or pet spider (kind 1). The battle's loading makes it hidden for a
// stage never cleared that grants something.
class CGetSkillUI : public CKXUpdateLayer {
public:
    // Reward kinds.
    static constexpr std::uint32_t kKindSkill = 0;
    static constexpr std::uint32_t kKindSpider = 1;

    // A new popup for the reward, autoreleased; null on failure, also when the
    // database has no record of the reward.
    static CGetSkillUI* create(unsigned kind, unsigned id);

    // Builds the popup's backdrop for the reward.
    virtual bool init(unsigned kind, unsigned id);

    // The reward shown: its kind and its skill, item or spider id.
    std::uint32_t m_iKind = kKindSkill;
    std::uint32_t m_iId = 0;

protected:
    CGetSkillUI() = default;

private:
    using CKXUpdateLayer::init;

    // Whether the database holds the reward's record.
    static bool _hasRecord(unsigned kind, unsigned id);
};
