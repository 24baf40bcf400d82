/*
 * Flies short legs, some of them bursts, and keeps a flame particle placed behind the fly.
 * _randDestPosToFly sets up a leg and may start a burst; _clearTimeRunning ends it and takes back
 * both the flame and the raised rate. The step compares the fly's facing with m_bRocketFlip, so
 * the flame is placed anew only after a turn. The flame may be null, when its file gave none or
 * after onExit, and every use tests for that.
 */
#include "battle/flies/CFlyRapidly.h"

#include "base/GameRandom.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "frame/CGameManager.h"

#include <cstdint>

namespace {

// The flame's child tag, and the hold or knock-back action's tag.
constexpr int kRocketTag = 1;
constexpr int kControlTag = 4;
constexpr const char* kRocketFile = "Particle/rocket.plist";
constexpr float kRocketAccel = -90.0f;
// The five leg angles: the x and y parts of a unit vector.
constexpr float kLegX[5] = {0.259f, 0.5f, 0.707f, 0.866f, 0.966f};
// Read with the same index as kLegX: 0 gives (0.259, 0.966), the steepest leg, and 4 the flattest.
constexpr float kLegY[5] = {0.966f, 0.866f, 0.707f, 0.5f, 0.259f};

}  // namespace

CFlyRapidly* CFlyRapidly::create(st_Fly_DB* record) {
    return engine::create(new CFlyRapidly(), record);
}

bool CFlyRapidly::init(st_Fly_DB* record) {
    if (!CFlyBase::init(record)) {
        return false;
    }
    m_pRocket = engine::ParticleSystem::create(kRocketFile);
    if (m_pRocket != nullptr) {
        m_pRocket->setPositionType(engine::ParticlePositionType::Relative);
        // The fly keeps a plain pointer to the flame, so the flame must not remove itself.
        m_pRocket->setAutoRemoveOnFinish(false);
        m_pRocket->setRadialAccel(kRocketAccel);
        m_pRocket->setVisible(false);
        addChild(m_pRocket, 0, kRocketTag);
    }
    _setRocketDirection();
    return true;
}

void CFlyRapidly::_setRocketDirection() {
    m_bRocketFlip = isFlipX();
    if (m_pRocket == nullptr) {
        return;
    }
    const engine::Size box = getBoundingBox().size;
    if (m_bRocketFlip) {
        m_pRocket->setPosition(box.width * 0.007f, box.height * 0.5f);
        m_pRocket->setRotation(90.0f);
        return;
    }
    m_pRocket->setPosition(box.width / 1.13f, box.height * 0.5f);
    m_pRocket->setRotation(-90.0f);
}

void CFlyRapidly::update(float dt) {
    if (isFlipX() != m_bRocketFlip) {
        _setRocketDirection();
    }
    CFlyBase::update(dt);
    // Tested after the plain step, so a death in that step hides the flame at once.
    if (m_iState == 5 && m_pRocket != nullptr) {
        m_pRocket->setVisible(false);
    }
}

void CFlyRapidly::onExit() {
    CFlyBase::onExit();
    if (m_pRocket != nullptr) {
        removeChild(m_pRocket, true);
        // The removed flame may be freed, so the pointer is cleared for the null tests elsewhere.
        m_pRocket = nullptr;
    }
}

bool CFlyRapidly::_bendsLegs() const {
    return true;
}

unsigned CFlyRapidly::_burstCases() const {
    return CGameManager::Instance()->m_bSecondStages ? 2 : 3;
}

void CFlyRapidly::_randDestPosToFly() {
    // A coordinate of -1 stands for no target; the fly goes to state 0 without a new leg.
    if (m_ptTarget.x == -1.0f || m_ptTarget.y == -1.0f) {
        m_iState = 0;
        return;
    }
    const engine::Point position = getPosition();
    float sx = m_ptTarget.x > position.x ? 1.0f : -1.0f;
    float sy = m_ptTarget.y > position.y ? 1.0f : -1.0f;
    // 0 to 24 out of 100 is one in four; a type that does not bend skips the draw altogether.
    if (_bendsLegs() && gameRandom().lrand48() % 100 <= 24) {
        _bendAway(sx, sy);
    }
    setFlipX(sx > 0.0f);
    setRotation(0.0f);
    const float h = (_randFraction() * 41.0f + 80.0f) / 100.0f;
    auto length = static_cast<float>(m_iSpeed * m_iSpeedRate / 100);
    const bool burst = _randCase(_burstCases()) == 0;
    // The burst is drawn even for a held fly, which then keeps its present rate.
    if (burst && !m_bControled) {
        m_bBurst = true;
        setSpeedRate(m_iSpeedRate * 2);
        if (m_pRocket != nullptr) {
            m_pRocket->setVisible(true);
        }
        // The length was worked out before the rate doubled, so it doubles as well and the leg
        // still lasts h: speed 100 at rate 100 for 1 s goes 200 px.
        length *= 2.0f;
    }
    const unsigned angle = _randCase(5);
    m_fLegTime = h;
    m_ptDest = position + engine::Point(kLegX[angle] * length * h * sx, kLegY[angle] * length * h * sy);
    stopActionByTag(kControlTag);
}

void CFlyRapidly::_clearTimeRunning() {
    CFlyBase::_clearTimeRunning();
    if (!m_bBurst) {
        return;
    }
    m_bBurst = false;
    setSpeedRate(100);
    if (m_pRocket != nullptr) {
        m_pRocket->setVisible(false);
    }
}
