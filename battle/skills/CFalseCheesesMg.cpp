#include "battle/skills/CFalseCheesesMg.h"

#include "battle/skills/CFalseCheese.h"
#include "engine/Create.h"

CFalseCheesesMg* CFalseCheesesMg::create() {
    return engine::create(new CFalseCheesesMg());
}

bool CFalseCheesesMg::getRecentlyFalseCheese(const engine::Point& point, unsigned& tag,
                                             engine::Point& position) const {
    const CFalseCheese* nearest = nullptr;
    float nearestDistance = 0.0f;
    for (std::size_t i = 0; i < m_pEffectArray.size(); ++i) {
        const CFalseCheese* decoy = m_pEffectArray[i];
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
