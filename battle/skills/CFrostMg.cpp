#include "battle/skills/CFrostMg.h"

#include "engine/Create.h"

namespace {

// The absolute zero's skill id.
constexpr unsigned kSkillId = 3;

}  // namespace

CFrostMg* CFrostMg::create() {
    return engine::create(new CFrostMg());
}

CFrostMg::CFrostMg() : CTouchSkillMg(kSkillId) {}

bool CFrostMg::_castAt(unsigned /*slot*/, const engine::Point& /*point*/) {
    return true;
}
