#include "battle/skills/CVortexsMg.h"

#include "engine/Create.h"

namespace {

// The black-hole vortex's skill id.
constexpr unsigned kSkillId = 7;

}  // namespace

CVortexsMg* CVortexsMg::create() {
    return engine::create(new CVortexsMg());
}

CVortexsMg::CVortexsMg() : CTouchSkillMg(kSkillId) {}

bool CVortexsMg::_castAt(unsigned /*slot*/, const engine::Point& /*point*/) {
    return true;
}
