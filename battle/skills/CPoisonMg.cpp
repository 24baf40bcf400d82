/*
 * Lays poison swamps at touched points and clears the finished ones away. _castAt makes and starts
 * a swamp and schedules update, which purges through the base class and watches the list for a
 * removal.
 */
#include "battle/skills/CPoisonMg.h"

#include "battle/skills/CPoison.h"
#include "engine/Create.h"

namespace {

// The poison swamp's skill id.
constexpr unsigned kSkillId = 6;
constexpr int kSwampZ = 0;
constexpr int kPurgePriority = 1;

}  // namespace

CPoisonMg* CPoisonMg::create() {
    return engine::create(new CPoisonMg());
}

CPoisonMg::CPoisonMg() : CTouchSkillMg(kSkillId) {}

void CPoisonMg::update(float /*dt*/) {
    const std::size_t before = m_pEffectArray.size();
    _purgeEffects();
    // A shorter list shows that the purge removed something, for example 1 entry before and 0
    // after.
    if (m_pEffectArray.size() < before) {
        unscheduleUpdate();
    }
}

bool CPoisonMg::_castAt(unsigned slot, const engine::Point& point) {
    CPoison* swamp = CPoison::create();
    if (swamp == nullptr) {
        return false;
    }
    _playSound();
    _castSkill(slot);
    _addEffect(swamp, kSwampZ);
    swamp->start(point);
    scheduleUpdateWithPriority(kPurgePriority);
    return true;
}
