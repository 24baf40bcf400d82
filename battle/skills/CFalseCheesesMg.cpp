#include "battle/skills/CFalseCheesesMg.h"

#include "battle/skills/CFalseCheese.h"
#include "engine/Create.h"

namespace {

// The decoy cake's skill id.
constexpr unsigned kSkillId = 8;

}  // namespace

CFalseCheesesMg* CFalseCheesesMg::create() {
    return engine::create(new CFalseCheesesMg());
}

CFalseCheesesMg::CFalseCheesesMg() : CTouchSkillMg(kSkillId) {}

bool CFalseCheesesMg::init() {
    if (!CTouchSkillMg::init()) {
        return false;
    }
    setStateEnabled(true);
    return true;
}

bool CFalseCheesesMg::_castAt(unsigned /*slot*/, const engine::Point& /*point*/) {
    return true;
}

bool CFalseCheesesMg::getRecentlyFalseCheese(const engine::Point& point, unsigned& tag, engine::Point& position) const {
    const CFalseCheese* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < m_pEffectArray.size(); ++i) {
        const auto* decoy = static_cast<const CFalseCheese*>(m_pEffectArray[i]);
        if (!decoy->m_bIsLive) {
            continue;
        }
        const float distance = decoy->m_ptPosition.distance(point);
        if (nearest == nullptr || distance < nearestDistance) {
            nearest = decoy;
            nearestDistance = distance;
        }
    }
    if (nearest == nullptr) {
        return false;
    }
    tag = static_cast<unsigned>(nearest->getTag());
    position = nearest->m_ptPosition;
    return true;
}

CFalseCheese* CFalseCheesesMg::getFalseCheese(unsigned tag) const {
    return dynamic_cast<CFalseCheese*>(getChildByTag(static_cast<int>(tag)));
}
