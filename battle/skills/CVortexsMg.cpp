/*
 * Casts a vortex at a touched point and sweeps up finished ones: a cast schedules the update, and
 * the first update that shrinks the effect array unschedules it.
 */
#include "battle/skills/CVortexsMg.h"

#include "battle/skills/CVortex.h"
#include "engine/Create.h"

namespace {

// The black-hole vortex's skill id.
constexpr unsigned kSkillId = 7;
constexpr int kVortexZ = 0;
constexpr int kPurgePriority = 1;

}  // namespace

CVortexsMg* CVortexsMg::create() {
    return engine::create(new CVortexsMg());
}

CVortexsMg::CVortexsMg() : CTouchSkillMg(kSkillId) {}

void CVortexsMg::update(float /*dt*/) {
    const std::size_t before = m_pEffectArray.size();
    _purgeEffects();
    if (m_pEffectArray.size() < before) {
        unscheduleUpdate();
    }
}

bool CVortexsMg::_castAt(unsigned slot, const engine::Point& point) {
    // Made before the sound and the slot's cast, so a failure costs neither.
    CVortex* vortex = CVortex::create();
    if (vortex == nullptr) {
        return false;
    }
    _playSound();
    _castSkill(slot);
    _addEffect(vortex, kVortexZ);
    vortex->start(point);
    scheduleUpdateWithPriority(kPurgePriority);
    return true;
}
