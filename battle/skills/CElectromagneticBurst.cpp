/*
 * Carries flies along with a finger and kills them on release. The first paster call schedules
 * updatePaster, which catches flies around m_ptNow and counts the holding time down. The release,
 * onsetEffect, can be reached from that countdown, from end or from the manager, and m_bReleased
 * lets it take effect once. A release leaves the layer in its parent; the fade started by end
 * removes it.
 */
#include "battle/skills/CElectromagneticBurst.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/E_FLY_TYPE.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/FadeOut.h"
#include "engine/RefVector.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

#include <algorithm>

namespace {

constexpr unsigned kMagnetItem = 10;
constexpr unsigned kMagnetGuide = 10;
constexpr unsigned kReleaseSound = 34;
constexpr const char* kMagnetFrame = "Skill_10_1.png";
constexpr const char* kMagnetAnimation = "Skill_10_";
constexpr const char* kReleaseFrame = "Skill_10_Release_1.png";
constexpr const char* kReleaseAnimation = "Skill_10_Release_";
constexpr float kMagnetScale = 0.6f;
// A fly within this reach of the magnet (its own radius added) is caught.
constexpr unsigned kCatchReach = 30;
constexpr int kHoldSeconds = 3;
constexpr float kFadeTime = 5.0f;

// The state of a fly being carried, and of a dead one.
constexpr unsigned kCarried = 4;
constexpr unsigned kDead = 5;

}  // namespace

CElectromagneticBurst* CElectromagneticBurst::create() {
    return engine::create(new CElectromagneticBurst());
}

bool CElectromagneticBurst::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    m_pMagnetSprite = engine::Sprite::createWithSpriteFrameName(kMagnetFrame);
    if (m_pMagnetSprite == nullptr) {
        return false;
    }
    addChild(m_pMagnetSprite);
    engine::Animation* animation = engine::AnimationCache::getInstance()->animationByName(kMagnetAnimation);
    if (animation != nullptr) {
        m_pMagnetSprite->runAction(engine::RepeatForever::create(engine::Animate::create(animation)));
    }
    m_pMagnetSprite->setScale(kMagnetScale);
    m_fSecondTime = 0.0f;
    m_bReleased = false;
    m_iSecondsLeft = kHoldSeconds;
    return true;
}

void CElectromagneticBurst::paster(const engine::Point& point) {
    if (m_bReleased) {
        return;
    }
    // Each finger move calls paster, so the flag keeps the step from being scheduled again.
    if (!m_bFollowing) {
        m_bFollowing = true;
        schedule(schedule_selector(CElectromagneticBurst::updatePaster));
    }
    m_ptNow = point;
    m_pMagnetSprite->setPosition(point);
}

void CElectromagneticBurst::updatePaster(float dt) {
    // Tested before the catch, so the frame that counts the last second down still catches flies
    // and the release comes one frame later.
    if (m_iSecondsLeft == 0) {
        onsetEffect();
        return;
    }
    _catchFlies();
    m_fSecondTime += dt;
    if (m_fSecondTime >= 1.0f) {
        // The excess over a second is dropped, not carried over: with frames of 0.3 s a counted
        // second takes four frames, 1.2 s.
        m_fSecondTime = 0.0f;
        --m_iSecondsLeft;
    }
    // Stored after the catch, because _isPointSame compares this frame's point with the previous
    // one.
    m_ptLast = m_ptNow;
}

void CElectromagneticBurst::_catchFlies() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    const bool moved = !_isPointSame();
    // Carrying a fly may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (fly->m_iState == kDead || fly->m_iFlyType == E_FLY_BOSS) {
            continue;
        }
        // A carried fly follows a moved finger however far it jumped: a move of 200 px leaves the
        // fly outside the 30 px reach, yet it still comes along. Flies not yet carried have to
        // pass the reach test.
        if ((fly->m_iState == kCarried && moved) || fly->checkColision(m_ptNow, kCatchReach)) {
            fly->setFlyPaster(m_ptNow);
        }
    }
}

bool CElectromagneticBurst::_isPointSame() const {
    // Exact comparison works here because m_ptLast is a plain copy of m_ptNow, with no arithmetic
    // between them.
    return m_ptNow.x == m_ptLast.x && m_ptNow.y == m_ptLast.y;
}

void CElectromagneticBurst::onsetEffect() {
    if (m_bReleased) {
        return;
    }
    // Set before the rest of the release, so a further call returns at the top and neither the
    // sound nor the kills repeat.
    m_bReleased = true;
    PlayAudioEffect(kReleaseSound, false);
    CPlayer::Instance()->setGuideView(kMagnetGuide, true, true);
    // The looping animation has to stop first, or it would go on changing the picture underneath
    // the release.
    m_pMagnetSprite->stopAllActions();
    SetSpriteDisplayFrame(m_pMagnetSprite, kReleaseFrame);
    engine::Animation* release = engine::AnimationCache::getInstance()->animationByName(kReleaseAnimation);
    engine::FiniteTimeAction* hide =
        engine::CallFuncN::create(this, callfuncN_selector(CElectromagneticBurst::_animEnd));
    // Without the cached release animation the sequence holds just the callback, so the magnet
    // picture is still hidden.
    m_pMagnetSprite->runAction(release != nullptr ? engine::Sequence::create(engine::Animate::create(release), hide)
                                                  : engine::Sequence::create(hide));
    m_pMagnetSprite->setScale(1.0f);
    // Ends the catching before the carried flies are killed; later paster calls are refused by
    // m_bReleased.
    unschedule(schedule_selector(CElectromagneticBurst::updatePaster));
    _killCarried();
}

void CElectromagneticBurst::_killCarried() const {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    unsigned kills = 0;
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (fly->m_iFlyType == E_FLY_BOSS || fly->m_iState != kCarried) {
            continue;
        }
        fly->setFlyPasterEnd(E_DAMAGE_ELECTRIC, E_DEAD_SKELETON);
        ++kills;
    }
    // A release that killed nothing leaves both records untouched.
    if (kills == 0 || core->m_pCoreAchieve == nullptr) {
        return;
    }
    // The best is a maximum while the effect record adds up: 4 kills against a best of 6 leave the
    // best at 6 and add 4 to the record.
    core->m_pCoreAchieve->m_iBombKillMax = std::max(core->m_pCoreAchieve->m_iBombKillMax, kills);
    core->m_pCoreAchieve->addSkillEffectNums(kMagnetItem, kills);
}

void CElectromagneticBurst::end() {
    onsetEffect();
    // Runs on the layer, while the release animation runs on the picture, so the two play side by
    // side. A magnet released earlier by time still needs this call to leave its parent.
    runAction(engine::Sequence::create(
        engine::FadeOut::create(kFadeTime),
        engine::CallFuncN::create(this, callfuncN_selector(CElectromagneticBurst::OnRemoveSkill))));
}

// The node is the one that ran the action, here the magnet picture, so the layer itself stays
// until its fade is done.
void CElectromagneticBurst::_animEnd(engine::Node* node) {
    node->setVisible(false);
}

void CElectromagneticBurst::OnRemoveSkill(engine::Node* /*node*/) {
    setVisible(false);
    removeFromParentAndCleanup(true);
}
