/*
 * Lays a freezing field that slows the flies inside it until shortly before its life runs out.
 * start plays the freezing picture and starts the per-frame update, which counts m_fLife down and
 * renews the slowing through _castEffect. When the picture's animation ends, _explosionAfter adds
 * the particles and sets a timer for the rest of the life, and that timer's _removeSelf marks the
 * field as over. All of them share m_fLife, and the sprite's position serves as the field's
 * centre.
 */
#include "battle/skills/CFrost.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/FadeOut.h"
#include "engine/ParticleSystem.h"
#include "engine/RefVector.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "profile/CPlayer.h"

#include <algorithm>

namespace {

constexpr unsigned kFrostSkill = 3;
constexpr const char* kFieldFrame = "Skill_3_1.png";
constexpr const char* kFieldAnimation = "Skill_3_";
constexpr float kFadeTime = 2.0f;
// The field stops slowing flies when no more than this is left of its life.
constexpr float kQuietEnd = 1.0f;
constexpr const char* kParticleFile = "Particle/frost.plist";
constexpr float kParticleScale = 1.2f;
constexpr int kParticleZ = 0;
constexpr unsigned kFullSpeed = 100;

// Record times are in tenths of a second: 45 becomes 4.5.
float seconds(unsigned tenths) {
    return static_cast<float>(tenths) / 10.0f;
}

}  // namespace

CFrost* CFrost::create() {
    return engine::create(new CFrost());
}

bool CFrost::init() {
    if (!CSkillEffect::init()) {
        return false;
    }
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kFrostSkill);
    // A record with id 0 counts as no record, and the field is not made.
    if (record.id == 0) {
        return false;
    }
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    m_iSlowPercent = record.percent;
    m_fLife = seconds(record.lifeTime);
    m_fEffectLife = seconds(record.interval);
    m_bIsOver = false;
    m_pSprite = engine::Sprite::createWithSpriteFrameName(kFieldFrame);
    // The later methods use m_pSprite without a check, so init must fail when it is missing.
    if (m_pSprite == nullptr) {
        return false;
    }
    addChild(m_pSprite);
    return true;
}

float CFrost::_pictureScale() const {
    // Guards the division below; a field without a radius gets scale 0.
    if (m_iRadius == 0) {
        return 0.0f;
    }
    return static_cast<float>(m_iArtSize) / (static_cast<float>(m_iRadius) * 5.0f);
}

void CFrost::start(const engine::Point& point) {
    const float scale = _pictureScale();
    // Has to follow the scale's computation, since _pictureScale divides by the radius being
    // replaced here.
    m_iRadius = static_cast<std::uint32_t>(static_cast<float>(m_iRadius) * scale);
    m_pSprite->setScale(scale);
    m_pSprite->setPosition(point);
    engine::FiniteTimeAction* explode = engine::CallFunc::create(this, callfunc_selector(CFrost::_explosionAfter));
    engine::FiniteTimeAction* fade = engine::FadeOut::create(kFadeTime);
    engine::Animation* freezing = engine::AnimationCache::getInstance()->animationByName(kFieldAnimation);
    m_pSprite->runAction(freezing != nullptr
                             ? engine::Sequence::create(engine::Animate::create(freezing), explode, fade)
                             : engine::Sequence::create(explode, fade));
    const CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->markSkillCast(kFrostSkill);
    }
    // The life starts running now, while the freezing animation is still playing, and flies are
    // slowed during it too.
    scheduleUpdate();
}

void CFrost::_explosionAfter() {
    m_pParticle = engine::ParticleSystem::create(kParticleFile);
    if (m_pParticle != nullptr) {
        m_pParticle->setPosition(m_pSprite->getPosition());
        m_pParticle->setPositionType(engine::ParticlePositionType::Relative);
        // Update has already taken the animation's time off m_fLife. With a life of 6 s and an
        // animation of 0.5 s, the particles and the timer below both get about 5.5 s.
        m_pParticle->setDuration(m_fLife);
        m_pParticle->setAutoRemoveOnFinish(false);
        m_pParticle->setScale(kParticleScale * m_pSprite->getScale());
        addChild(m_pParticle, kParticleZ);
    }
    scheduleOnce(schedule_selector(CFrost::_removeSelf), m_fLife);
}

void CFrost::update(float dt) {
    m_fLife -= dt;
    // A field with 5 s of life renews the slowing for about 4 s. A fly touched last keeps the
    // effect for m_fEffectLife beyond that.
    if (m_fLife > kQuietEnd) {
        _castEffect();
    }
    if (m_fLife <= 0.0f) {
        unscheduleUpdate();
    }
}

void CFrost::_castEffect() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    const engine::Point centre = m_pSprite->getPosition();
    // The cap keeps the unsigned subtraction from wrapping: 30 percent leaves 70, and 120 percent
    // leaves 0 rather than a huge number.
    const unsigned kept = kFullSpeed - std::min(m_iSlowPercent, kFullSpeed);
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        // The distance test comes first, so flies out of reach never get the effect. The two zeros
        // are tick interval and damage, as this effect only slows, and the speed changes only if
        // the fly accepts the effect.
        if (fly->checkColision(centre, m_iRadius) &&
            fly->addSkillEffect(kFrostSkill, m_fEffectLife, 0.0f, 0.0f, true)) {
            fly->setFrost(kept);
        }
    }
}

void CFrost::_removeSelf(float /*dt*/) {
    // Hides what is left and raises the flag; the object is not removed here.
    setVisible(false);
    m_bIsOver = true;
}
