#include "battle/skills/CNetsMg.h"

#include "engine/Create.h"

namespace {

// The spider web's skill id.
constexpr unsigned kSkillId = 5;

}  // namespace

CNetsMg* CNetsMg::create() {
    return engine::create(new CNetsMg());
}

CNetsMg::CNetsMg() : CTouchSkillMg(kSkillId) {}

bool CNetsMg::_castAt(unsigned /*slot*/, const engine::Point& /*point*/) {
    return true;
}
