/*
 * Runs one cover from creation to expiry. init copies the shield record, start places the cover
 * and schedules _update, and _update counts down m_fLifeLeft, shocks the flies in reach and, in
 * the first live frame, stores the hit count. init has to come before start, because _update does
 * nothing while m_fLifeLeft is not above zero. Expiry sets m_bIsOver, which CCoversMg reads in its
 * own frame step to remove the cover.
 */
#include "battle/skills/CCover.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/RefVector.h"
#include "engine/RepeatForever.h"
#include "engine/SpriteFrameCache.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"

#include <algorithm>

namespace {

constexpr unsigned kShieldItem = 9;
constexpr const char* kFirstFrame = "Skill_9_1.png";
// Has to match the key under which CCoversMg::init caches the animation.
constexpr const char* kShieldAnimation = "Skill_9_";
// A cover stands over its cake at twice the cake's scale.
constexpr float kCakeScaleFactor = 2.0f;
// A shocked fly is not shocked again for this long, and is knocked back over it.
constexpr float kShockBlock = 0.1f;

}  // namespace

CCover* CCover::create() {
    return engine::create(new CCover());
}

bool CCover::init() {
    engine::SpriteFrame* frame = engine::SpriteFrameCache::getInstance()->spriteFrameByName(kFirstFrame);
    if (frame == nullptr || !initWithSpriteFrame(frame)) {
        return false;
    }
    engine::log("CCover::init");
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kShieldItem);
    m_iHitRange = record.scaleBase;
    m_iKnockRadius = record.reach;
    // The record holds the life in tenths of a second, so 55 becomes 5.5 s; the cast before the
    // division keeps the fraction.
    m_fLifeTime = static_cast<float>(record.lifeTime) / 10.0f;
    m_fLifeLeft = m_fLifeTime;
    m_iDamage = record.damage;
    m_iDamageType = static_cast<E_DAMAGE_TYPE>(record.damageType);
    m_iDeadType = static_cast<E_DEAD_TYPE>(record.deadType);
    m_bCountHits = true;
    m_iHitCount = 0;
    m_bIsOver = false;
    return true;
}

void CCover::start(float scale, const engine::Point& point) {
    setScale(kCakeScaleFactor * scale);
    setPosition(point);
    engine::Animation* animation = engine::AnimationCache::getInstance()->animationByName(kShieldAnimation);
    // Without the cached animation the cover keeps its still first frame and shocks just the same.
    if (animation != nullptr) {
        runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    schedule(schedule_selector(CCover::_update));
}

void CCover::_update(float dt) {
    if (!(m_fLifeLeft > 0.0f)) {
        return;
    }
    m_fLifeLeft -= dt;
    // The life is spent before the shocks, so the frame that uses it up hits no fly.
    if (m_fLifeLeft <= 0.0f) {
        m_fLifeLeft = 0.0f;
        _removeSkill();
        unschedule(schedule_selector(CCover::_update));
        return;
    }
    _shockFlies();
    // Cleared after _shockFlies, which reads the flag to decide whether a hit counts.
    if (m_bCountHits) {
        m_bCountHits = false;
        _recordFirstHits();
    }
}

void CCover::_shockFlies() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    const engine::Point centre = getPosition();
    // A radius of 40 and a hit range of 30 give 40 + 2 * 30 = 100.
    const auto knock = static_cast<float>(m_iKnockRadius + 2 * m_iHitRange);
    // A hit may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        // Reach is tested first, so a fly out of reach is not given the effect; a refused effect
        // means no hit, knock-back or count.
        if (!fly->checkColision(centre, m_iHitRange) || !fly->addSkillEffect(kShieldItem, kShockBlock, 0, 0, false)) {
            continue;
        }
        bool killed = false;
        fly->damaged(m_iDamage, m_iDamageType, m_iDeadType, killed);
        fly->setFlick(centre, knock, kShockBlock);
        m_iHitCount += m_bCountHits ? 1 : 0;
    }
}

void CCover::_recordFirstHits() const {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pCoreAchieve == nullptr) {
        return;
    }
    // Keeps the best single cover, not a sum: a stored 5 stays 5 after a cover with 3 hits and
    // becomes 7 after one with 7.
    const unsigned best = std::max(core->m_pCoreAchieve->getSkillEffectNums(kShieldItem), m_iHitCount);
    core->m_pCoreAchieve->setSkillEffectNums(kShieldItem, best);
    if (CGameManager::Instance()->m_bOpenEndless) {
        CPlayer::Instance()->setSkillEffectNums(kShieldItem, best, true);
    }
}

void CCover::_removeSkill() {
    setVisible(false);
    stopAllActions();
    m_bIsOver = true;
}
