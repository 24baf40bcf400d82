/*
 * Counts down a heal clock in the fly's own step and refills hit points when it has run out. The
 * amount comes from a virtual method, so a derived type can change it without touching the clock.
 * The sparkle is held weakly and taken away by a one-shot timer.
 */
#include "battle/flies/CFlyNibbrel.h"

#include "engine/Create.h"
#include "engine/ParticleSystem.h"
#include "frame/CGameManager.h"

#include <algorithm>

namespace {

constexpr float kRecoverPeriod = 5.0f;
constexpr float kSparkleTime = 1.0f;
constexpr const char* kSparkleFile = "Particle/hp_recover.plist";

}  // namespace

CFlyNibbrel* CFlyNibbrel::create(st_Fly_DB* record) {
    return engine::create(new CFlyNibbrel(), record);
}

bool CFlyNibbrel::init(st_Fly_DB* record) {
    if (!CFlyBase::init(record)) {
        return false;
    }
    m_fRecoverTime = kRecoverPeriod;
    return true;
}

void CFlyNibbrel::update(float dt) {
    if (m_iState == 1) {
        // The heal falls in a step after the one that brings the clock to 0, because a step either
        // counts or heals.
        if (m_fRecoverTime > 0.0f) {
            m_fRecoverTime = std::max(0.0f, m_fRecoverTime - dt);
        } else if (m_iHp < m_iMaxHp) {
            m_fRecoverTime = kRecoverPeriod;
            recoverHp(_recoverAmount());
        }
    }
    CFlyBase::update(dt);
}

unsigned CFlyNibbrel::_recoverAmount() const {
    if (CGameManager::Instance()->m_bSecondStages) {
        return m_iMaxHp;
    }
    // The fraction is dropped: a maximum of 100 gives 33.
    return static_cast<unsigned>(static_cast<float>(m_iMaxHp) / 3.0f);
}

void CFlyNibbrel::recoverHp(unsigned amount) {
    if (m_iHp >= m_iMaxHp) {
        return;
    }
    // Comparing the gap avoids a sum that could overflow: 90 of 100 with 33 to give has a gap of
    // 10 and ends at 100.
    m_iHp = m_iMaxHp - m_iHp > amount ? m_iHp + amount : m_iMaxHp;
    engine::ParticleSystem* sparkle = engine::ParticleSystem::create(kSparkleFile);
    if (sparkle == nullptr) {
        return;
    }
    const engine::Size box = getBoundingBox().size;
    sparkle->setPositionType(engine::ParticlePositionType::Relative);
    sparkle->setAutoRemoveOnFinish(true);
    sparkle->setPosition(box.width / 2.0f, box.height / 2.0f);
    sparkle->setScale(1.0f);
    addChild(sparkle, 1);
    m_pRecover = sparkle;
    scheduleOnce(schedule_selector(CFlyNibbrel::OnClearHpRecover), kSparkleTime);
}

void CFlyNibbrel::OnClearHpRecover(float /*dt*/) {
    // The sparkle may already have removed itself on finishing, so the weak pointer can be null.
    if (engine::ParticleSystem* sparkle = m_pRecover.get()) {
        removeChild(sparkle, true);
    }
    m_pRecover.reset();
}
