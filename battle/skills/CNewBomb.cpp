#include "battle/skills/CNewBomb.h"

#include "base/GameRandom.h"
#include "battle/flies/CFlyTeam.h"
#include "engine/Create.h"
#include "engine/RefVector.h"
#include "engine/Sprite.h"
#include "menus/CGameTeam.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

constexpr std::uint32_t kArtSize = 20;
constexpr std::uint32_t kRadius = 35;
constexpr std::uint32_t kDamage = 1;
constexpr float kFuse = 2.0f;
constexpr unsigned kPumpkinLooks = 6;
constexpr float kThrownScale = 0.25f;
// A fly the blast lands on is knocked back over this time.
constexpr float kFlickTime = 0.1f;

// One of the six pumpkin frames from one random fraction (a fraction that
// rounds up to 1 takes the last look).
std::string randomPumpkinFrame() {
    const float fraction = static_cast<float>(gameRandom().lrand48()) * 0x1p-31f;
    const auto look = static_cast<unsigned>(fraction * static_cast<float>(kPumpkinLooks));
    return "Skill_2_0_" + std::to_string(std::min(look, kPumpkinLooks - 1) + 1) + ".png";
}

}  // namespace

CNewBomb* CNewBomb::create() {
    return engine::create(new CNewBomb());
}

// The grenade's own initialisation reads the player's record, so the engine
// layer's is run instead.
bool CNewBomb::init() {
    if (!CSkillEffect::init()) {
        return false;
    }
    m_iArtSize = kArtSize;
    m_iRadius = kRadius;
    m_iDamage = kDamage;
    m_iDamageType = E_DAMAGE_FIRE;
    m_iDeadType = E_DEAD_ASHES;
    m_fFuse = kFuse;
    m_bIsOver = false;
    m_pSprite = engine::Sprite::createWithSpriteFrameName(randomPumpkinFrame());
    if (m_pSprite == nullptr) {
        return false;
    }
    m_pSprite->setScale(kThrownScale);
    addChild(m_pSprite);
    return true;
}

void CNewBomb::_castEffect() {
    const CGameTeam* team = CGameTeam::running();
    if (team == nullptr) {
        return;
    }
    const engine::Point centre = m_pSprite->getPosition();
    // A hit reaches the team screen, so the walk goes over a copy of its list.
    const engine::RefVector<CFlyTeam> flies = team->m_pFlyTeamArray;
    for (CFlyTeam* fly : flies) {
        if (!fly->checkColision(centre, m_iRadius)) {
            continue;
        }
        bool killed = false;
        if (fly->damaged(m_iDamage, m_iDamageType, m_iDeadType, killed)) {
            fly->setFlick(centre, static_cast<float>(m_iRadius), kFlickTime);
        }
    }
}
