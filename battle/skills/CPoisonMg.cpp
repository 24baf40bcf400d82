#include "battle/skills/CPoisonMg.h"

#include "engine/Create.h"

namespace {

// The poison swamp's skill id.
constexpr unsigned kSkillId = 6;

}  // namespace

CPoisonMg* CPoisonMg::create() {
    return engine::create(new CPoisonMg());
}

CPoisonMg::CPoisonMg() : CTouchSkillMg(kSkillId) {}

bool CPoisonMg::_castAt(unsigned /*slot*/, const engine::Point& /*point*/) {
    return true;
}
