/*
 * Puts a shield picture over a fly and, once a delay has passed, plays a burst of particles there.
 * init builds an empty holder sprite, hangs the picture in it and schedules a single call, which
 * reaches _defenseUpEffect. The fly is held weakly in between, so the burst has to look it up
 * again and may find it gone.
 */
#include "battle/flies/CDefenseUp.h"

#include "battle/flies/CFlyBase.h"
#include "engine/Create.h"
#include "engine/ParticleSystem.h"

namespace {

constexpr const char* kCoverFrame = "defenseUp_Cover.png";
constexpr const char* kBurstFile = "Particle/DefenseUp.plist";
// The cover's offset from the fly's centre, on most flies and on the large ones.
const engine::Point kCoverOffset(20.0f, 10.0f);
const engine::Point kLargeCoverOffset(40.0f, 50.0f);
constexpr float kBossCoverScale = 2.0f;
// The burst: its rise above the fly's centre, its scale and how long it emits.
constexpr float kBurstRise = 10.0f;
constexpr float kBurstScale = 2.0f;
constexpr float kBurstDuration = 2.0f;

bool hasLargeCover(E_FLY_TYPE type) {
    return type == E_FLY_FLOUR || type == E_FLY_BOSS;
}

}  // namespace

CDefenseUp* CDefenseUp::create(CFlyBase* fly, float delay) {
    return engine::create(new CDefenseUp(), fly, delay);
}

bool CDefenseUp::init(CFlyBase* fly, float delay) {
    // A null frame gives the holder no picture of its own; it just carries its children.
    if (fly == nullptr || !initWithSpriteFrame(nullptr)) {
        return false;
    }
    m_pFly = fly;
    m_pCover = engine::Sprite::createWithSpriteFrameName(kCoverFrame);
    if (m_pCover == nullptr) {
        return false;
    }
    // Half the unscaled size is the fly's centre in the coordinates its children use: a content
    // size of 80 by 60 puts the plain cover at (60, 40).
    const engine::Size half = fly->getContentSize() * 0.5f;
    const engine::Point offset = hasLargeCover(fly->m_iFlyType) ? kLargeCoverOffset : kCoverOffset;
    m_pCover->setPosition(half.width + offset.x, half.height + offset.y);
    if (fly->m_iFlyType == E_FLY_BOSS) {
        m_pCover->setScale(kBossCoverScale);
    }
    addChild(m_pCover);
    scheduleOnce(schedule_selector(CDefenseUp::_scheDefenseUp), delay);
    return true;
}

void CDefenseUp::_scheDefenseUp(float /*dt*/) {
    _defenseUpEffect();
}

void CDefenseUp::_defenseUpEffect() {
    CFlyBase* fly = m_pFly.get();
    engine::ParticleSystem* burst = engine::ParticleSystem::create(kBurstFile);
    // The fly may have gone during the delay, or the particle file may be missing; then no burst
    // plays and the cover stays.
    if (fly == nullptr || burst == nullptr) {
        return;
    }
    const engine::Size box = fly->getBoundingBox().size;
    burst->setPositionType(engine::ParticlePositionType::Relative);
    burst->setAutoRemoveOnFinish(true);
    burst->setPosition(box.width * 0.5f, box.height * 0.5f + kBurstRise);
    burst->setScale(kBurstScale);
    burst->setDuration(kBurstDuration);
    addChild(burst);
    m_pParticle = burst;
}
