/*
 * Flies one ball over the field, strikes at most one fly with it and plays the blast. Two loops
 * drive it: a repeated action on the ball calls _cellAciton to move it, and update, switched on by
 * start, looks for a fly to hit. _strike stops both and leaves the rest to the sequence built in
 * _castEffect, which ends in _removeSelf. Leaving the field or finishing the blast sets m_bIsOver.
 */
#include "battle/skills/CLightning.h"

#include "battle/BattleField.h"
#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/RefVector.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

namespace {

constexpr unsigned kLightningSkill = 4;
constexpr const char* kBallFrame = "Skill_4_1.png";
constexpr const char* kBallAnimation = "Skill_4_";
// The strike test's square, from the centre of the ball's box.
constexpr float kStrikeSide = 15.0f;
// Running effect 4 on a struck fly: held and electrified for its life, its first
// tick at the fly's next update.
constexpr float kHoldLife = 1.0f;
constexpr float kHoldInterval = 2.0f;
// The strike's sound after the throw's.
constexpr unsigned kStrikeSound = 9;
// The blast grows to three reaches over the picture's size, then shrinks away.
constexpr std::uint32_t kBlastReaches = 3;
constexpr float kGrowTime = 0.2f;
constexpr float kShrinkTime = 0.2f;
constexpr float kShrunkScale = 0.01f;
constexpr float kBlastFadeTime = 0.5f;

}  // namespace

CLightning* CLightning::create(const engine::Point& direction, const engine::Point& start) {
    return engine::create(new CLightning(), direction, start);
}

bool CLightning::init(const engine::Point& direction, const engine::Point& start) {
    const st_Skill_Info record = CPlayer::Instance()->getSkillInfo(kLightningSkill);
    if (record.id == 0) {
        return false;
    }
    engine::log("CEffectCell::init");
    if (!CSkillEffect::init()) {
        engine::printStdout("[Error][CEffectCell::init]");
        return false;
    }
    // The ball keeps its own copies of the record's values, so a later change to the player's
    // record does not reach a ball in flight.
    m_tDirection = direction;
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    m_iDamage = record.damage;
    m_iDamageType = static_cast<E_DAMAGE_TYPE>(record.damageType);
    m_iDeadType = static_cast<E_DEAD_TYPE>(record.deadType);
    m_pBall = engine::Sprite::createWithSpriteFrameName(kBallFrame);
    if (m_pBall == nullptr) {
        return false;
    }
    m_pBall->setPosition(start);
    m_pBall->setScale(1.0f);
    addChild(m_pBall);
    if (engine::Animation* spin = engine::AnimationCache::getInstance()->animationByName(kBallAnimation)) {
        m_pBall->runAction(engine::RepeatForever::create(engine::Animate::create(spin)));
    }
    m_pBall->runAction(
        engine::RepeatForever::create(engine::CallFuncN::create(this, callfuncN_selector(CLightning::_cellAciton))));
    m_pMarker = engine::Sprite::create();
    addChild(m_pMarker);
    setVisible(true);
    return true;
}

void CLightning::start() {
    const CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->markSkillCast(kLightningSkill);
    }
    setVisible(true);
    scheduleUpdate();
}

void CLightning::_cellAciton(engine::Node* ball) {
    const engine::Point position = ball->getPosition() + m_tDirection;
    ball->setPosition(position);
    // The edges count as inside: a ball at x = 960 flies on, one at x = 960.5 is over.
    if (position.x >= 0.0f && position.x <= kFieldWidth && position.y >= 0.0f && position.y <= kFieldHeight) {
        return;
    }
    m_bIsOver = true;
    // Both pointers are cleared because the children they point to are removed below.
    // cellCollision checks the flag and m_pBall first, so an update that still runs before the
    // purge finds no hit.
    m_pBall = nullptr;
    m_pMarker = nullptr;
    removeAllChildrenWithCleanup(true);
}

bool CLightning::cellCollision(const engine::Rect& rect) const {
    if (m_bIsOver || m_pBall == nullptr || !m_pBall->isVisible()) {
        return false;
    }
    const engine::Rect box = m_pBall->getBoundingBox();
    // For a ball's box centred at (300, 200) the square covers x from 300 to 315 and y from 200 to
    // 215.
    return engine::Rect(box.getMidX(), box.getMidY(), kStrikeSide, kStrikeSide).intersectsRect(rect);
}

void CLightning::update(float /*dt*/) {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    // A hit may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (fly->m_iState == 5 || !cellCollision(fly->getBoundingBox())) {
            continue;
        }
        // A false answer does not end the walk: the same ball can still strike another fly later
        // in the list in this frame. After a strike the walk stops, so one ball hits one fly.
        if (fly->addSkillEffect(kLightningSkill, kHoldLife, kHoldInterval, 0.0f, true)) {
            _strike(*fly);
            return;
        }
    }
}

void CLightning::_strike(CFlyBase& fly) {
    m_pBall->setVisible(false);
    // This stops the movement too. Otherwise the hidden ball could leave the field during the
    // blast, and _cellAciton would remove all children, the blast among them.
    m_pBall->stopAllActions();
    // _castEffect reads the blast's place from the marker, so the marker must be set before that
    // call.
    m_pMarker->setPosition(m_pBall->getPosition());
    _castEffect();
    bool killed = false;
    // Effect 4 was put on before the hit, so it has to be taken off again here. A fly of another
    // type that refuses the hit keeps it.
    if (!fly.damaged(m_iDamage, m_iDamageType, m_iDeadType, killed) && fly.m_iFlyType == E_FLY_NINJA) {
        fly.removeSkillEffect(kLightningSkill);
    }
    if (killed) {
        fly.removeSkillEffect(kLightningSkill);
        if (const CGameCore* core = CGameCore::running(); core != nullptr && core->m_pCoreAchieve != nullptr) {
            core->m_pCoreAchieve->addSkillEffectNums(kLightningSkill, 1);
        }
    }
    unscheduleUpdate();
}

float CLightning::_blastScale() const {
    if (m_iArtSize == 0) {
        return 0.0f;
    }
    // The division is done in whole numbers before the conversion: a reach of 100 and a size of
    // 120 give 300 / 120 = 2. When three reaches are less than the size, the scale is 0.
    return static_cast<float>(kBlastReaches * m_iRadius / m_iArtSize);
}

void CLightning::_castEffect() {
    StopAudioEffect(kLightningSkill);
    PlayAudioEffect(kStrikeSound, false);
    m_pMarker->setOpacity(0);
    engine::Sprite* blast = engine::Sprite::create();
    blast->setPosition(m_pMarker->getPosition());
    addChild(blast);
    SetSpriteDisplayFrame(blast, kBallFrame);
    engine::FiniteTimeAction* grow = engine::ScaleTo::create(kGrowTime, _blastScale());
    engine::FiniteTimeAction* shrink = engine::Spawn::create(engine::ScaleTo::create(kShrinkTime, kShrunkScale),
                                                             engine::FadeOut::create(kBlastFadeTime));
    if (engine::Animation* flash = engine::AnimationCache::getInstance()->animationByName(kBallAnimation)) {
        // The 13 frames of 1/12 s that CLightningMg caches outlast the 0.5 s fade, so with the 0.2
        // s of growth the sequence takes about 1.28 s. Without the animation it takes 0.7 s.
        shrink = engine::Spawn::create(engine::Animate::create(flash), shrink);
    }
    engine::FiniteTimeAction* done = engine::CallFunc::create(this, callfunc_selector(CLightning::_removeSelf));
    blast->runAction(engine::Sequence::create(grow, shrink, done));
}

void CLightning::_removeSelf() {
    setVisible(false);
    m_bIsOver = true;
}
