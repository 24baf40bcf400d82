#include "battle/skills/CLightningMg.h"

#include "engine/Create.h"

namespace {

// The ball lightning's skill id.
constexpr unsigned kSkillId = 4;

}  // namespace

CLightningMg* CLightningMg::create() {
    return engine::create(new CLightningMg());
}

CLightningMg::CLightningMg() : CTouchSkillMg(kSkillId) {}

bool CLightningMg::_castAt(unsigned /*slot*/, const engine::Point& /*point*/) {
    return false;
}
