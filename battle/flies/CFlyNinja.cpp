/*
 * Gives a hit a chance to be dodged before CFlyBase sees it. A dodge ends the current leg, puffs
 * smoke and sets up a dash by writing the leg's time, end point and speed rate. m_bDash marks that
 * state: it blocks a second dodge and tells _clearTimeRunning to undo the speed.
 */
#include "battle/flies/CFlyNinja.h"

#include "base/GameRandom.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"

#include <algorithm>
#include <cstdint>

namespace {

// The smoke's child tag and z, and the hold or knock-back action's tag.
constexpr int kSmokeTag = 1;
constexpr int kSmokeZ = 101;
constexpr int kControlTag = 4;
constexpr const char* kSmokeFile = "Particle/ninja.plist";
constexpr float kDashTime = 0.15f;
// Divided by the fly's speed in whole numbers first: speed 100 gives 999 / 100 = 9 and so a rate
// of 900.
constexpr std::uint32_t kDashSpeed = 999;
// The five dash offsets, 149.85 px long.
const engine::Point kDash[5] = {{38.81115f, 144.75511f},
                                {74.925f, 129.7701f},
                                {105.94396f, 105.94396f},
                                {129.7701f, 74.925f},
                                {144.75511f, 38.81115f}};

}  // namespace

CFlyNinja* CFlyNinja::create(st_Fly_DB* record) {
    return engine::create(new CFlyNinja(), record);
}

void CFlyNinja::update(float dt) {
    if (m_iState != 5 && m_bDash && getPosition().distance(m_ptDest) <= static_cast<float>(m_iSpeed)) {
        _clearTimeRunning();
    }
    CFlyBase::update(dt);
}

bool CFlyNinja::damaged(unsigned damage, E_DAMAGE_TYPE dmg, E_DEAD_TYPE dead, bool& killed) {
    const bool mayDodge = m_iState == 1 && !m_bControled && !m_bPause && !m_bDash;
    // No random number is drawn for a hit that may not be dodged.
    if (mayDodge && _drawDodge()) {
        _dodge();
        return false;
    }
    return CFlyBase::damaged(damage, dmg, dead, killed);
}

bool CFlyNinja::_drawDodge() {
    return (gameRandom().lrand48() & 1) == 0;
}

void CFlyNinja::_dodge() {
    // m_bDash is still false here, so the speed rate is not reset by this class; the dash's own
    // values are written only after the old leg has ended.
    _clearTimeRunning();
    if (engine::ParticleSystem* smoke = engine::ParticleSystem::create(kSmokeFile)) {
        const engine::Size size = getContentSize();
        smoke->setPositionType(engine::ParticlePositionType::Free);
        smoke->setAutoRemoveOnFinish(true);
        smoke->setPosition(size.width * 0.5f, size.height / 3.0f);
        smoke->setScale(0.6f);
        addChild(smoke, kSmokeZ, kSmokeTag);
    }
    _castNinjutsu();
}

engine::Point CFlyNinja::_randDesignPos() {
    const float x = _randFraction() * 960.0f - 100.0f;
    const float y = _randFraction() * 640.0f - 100.0f;
    return engine::Point(x, y);
}

void CFlyNinja::_castNinjutsu() {
    const engine::Point aim = _randDesignPos();
    const engine::Point position = getPosition();
    // The random aim gives only the signs: from (400, 300) toward (100, 500) they are -1 and 1,
    // and without a bend the offset (129.7701, 74.925) then ends at (270.2299, 374.925).
    float sx = aim.x > position.x ? 1.0f : -1.0f;
    float sy = aim.y > position.y ? 1.0f : -1.0f;
    if (_randCase(5) == 0) {
        _bendAway(sx, sy);
    }
    setFlipX(sx > 0.0f);
    setRotation(0.0f);
    const engine::Point& offset = kDash[_randCase(5)];
    // A hold or knock-back still running would move the fly against the dash.
    stopActionByTag(kControlTag);
    m_fLegTime = kDashTime;
    m_ptDest = position + engine::Point(offset.x * sx, offset.y * sy);
    m_bDash = true;
    // A fly of speed 0 dashes as one of speed 1 rather than dividing by 0.
    setSpeedRate(kDashSpeed / std::max<std::uint32_t>(m_iSpeed, 1) * 100);
}

void CFlyNinja::_clearTimeRunning() {
    if (m_bDash) {
        m_bDash = false;
        setSpeedRate(100);
    }
    CFlyBase::_clearTimeRunning();
}
