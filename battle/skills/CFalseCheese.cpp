#include "battle/skills/CFalseCheese.h"

#include "battle/BattleData.h"
#include "data/CStaticDB.h"
#include "data/st_Skill_Info.h"
#include "engine/Create.h"
#include "engine/Sprite.h"

namespace {

// The decoy skill's id.
constexpr unsigned kDecoySkill = 8;

}  // namespace

CFalseCheese* CFalseCheese::create() {
    return engine::create(new CFalseCheese());
}

bool CFalseCheese::init() {
    if (!CSkillEffect::init()) {
        return false;
    }
    st_Skill_Info record;
    GetStaticDB()->readSkillInfo(record, kDecoySkill);
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    m_bIsLive = true;
    return true;
}

bool CFalseCheese::checkColision(const engine::Point& point) const {
    if (m_pCheeseSprite == nullptr) {
        return false;
    }
    return m_pCheeseSprite->getPosition().distance(point) <= static_cast<float>(m_iArtSize);
}
