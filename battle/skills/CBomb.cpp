/*
 * Runs one grenade from throw to blast on a single sprite. init copies the skill record, start
 * sets the sprite moving and begins the updates, and update counts the fuse down and calls _end
 * once. _end turns the same sprite into the blast picture and deals the damage in the same call,
 * while the animation and fade go on afterwards. Their last action sets m_bIsOver, which tells the
 * owner that the grenade can go.
 */
#include "battle/skills/CBomb.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFuncN.h"
#include "engine/Create.h"
#include "engine/EaseExponentialIn.h"
#include "engine/FadeOut.h"
#include "engine/RefVector.h"
#include "engine/Repeat.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned kBombSkill = 2;
constexpr unsigned kFirstLevel = 1;
constexpr unsigned kLastLevel = 6;
constexpr float kThrownScale = 0.25f;
// The pulse: four times up to 1.1 and back to 0.9 of the thrown size.
constexpr unsigned kPulses = 4;
constexpr float kPulseTime = 0.25f;
constexpr float kPulseHigh = 1.1f;
constexpr float kPulseLow = 0.9f;
// The wobble: five times left to -30 degrees, back, right to 30, back.
constexpr unsigned kWobbles = 5;
constexpr float kWobbleTime = 0.1f;
constexpr float kWobbleAngle = 30.0f;
// The blast: its picture scale against the reach, its animation and fade.
constexpr float kBlastScale = 0.8f;
constexpr const char* kBlastFrame = "Skill_2_1.png";
constexpr const char* kBlastAnimation = "Skill_2_";
constexpr float kFadeTime = 5.0f;
// A fly the blast lands on is knocked back over this time.
constexpr float kFlickTime = 0.1f;
constexpr int kFuseUpdatePriority = 1;

// Levels outside 1 to 6 use the nearest picture: 0 shows the first and 9 the sixth.
std::string pumpkinFrame(unsigned level) {
    return "Skill_2_0_" + std::to_string(std::clamp(level, kFirstLevel, kLastLevel)) + ".png";
}

}  // namespace

CBomb* CBomb::create() {
    return engine::create(new CBomb());
}

bool CBomb::init() {
    if (!CSkillEffect::init()) {
        return false;
    }
    CPlayer* player = CPlayer::Instance();
    const st_Skill_Info record = player->getSkillInfo(kBombSkill);
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    m_iDamage = record.damage;
    m_iDamageType = static_cast<E_DAMAGE_TYPE>(record.damageType);
    m_iDeadType = static_cast<E_DEAD_TYPE>(record.deadType);
    // The record holds tenths of a second, so 15 becomes a fuse of 1.5 s.
    m_fFuse = static_cast<float>(record.rechargeTime) / 10.0f;
    m_bIsOver = false;
    m_pSprite = engine::Sprite::createWithSpriteFrameName(pumpkinFrame(player->getSkillLvUp(kBombSkill)));
    if (m_pSprite == nullptr) {
        return false;
    }
    m_pSprite->setScale(kThrownScale);
    addChild(m_pSprite);
    return true;
}

void CBomb::start(const engine::Point& point) {
    // Scales the pumpkin with its reach: reach 120 over art size 60 gives 0.5, so the pulse runs
    // between 0.45 and 0.55. init must have filled both fields.
    const float size = static_cast<float>(m_iRadius) / static_cast<float>(m_iArtSize) * kThrownScale;
    m_pSprite->setScale(kPulseLow * size);
    m_pSprite->setPosition(point);
    // Four pulses of 0.5 s last 2 s, as do the five wobbles of 0.4 s below, so the two motions end
    // together. The easing makes both slow at first and fast at the end.
    m_pSprite->runAction(engine::EaseExponentialIn::create(
        engine::Repeat::create(engine::Sequence::create(engine::ScaleTo::create(kPulseTime, kPulseHigh * size),
                                                        engine::ScaleTo::create(kPulseTime, kPulseLow * size)),
                               kPulses)));
    m_pSprite->runAction(engine::EaseExponentialIn::create(engine::Repeat::create(
        engine::Sequence::create(
            engine::RotateTo::create(kWobbleTime, -kWobbleAngle), engine::RotateTo::create(kWobbleTime, 0.0f),
            engine::RotateTo::create(kWobbleTime, kWobbleAngle), engine::RotateTo::create(kWobbleTime, 0.0f)),
        kWobbles)));
    const CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->markSkillCast(kBombSkill);
    }
    scheduleUpdateWithPriority(kFuseUpdatePriority);
}

void CBomb::update(float dt) {
    if (m_fFuse > 0.0f) {
        m_fFuse -= dt;
    }
    // Tested again after the subtraction, so a fuse that runs out in this frame blasts in this
    // frame: 0.01 s left and a step of 0.016 s leaves nothing to wait for. A fuse of 0 blasts at
    // the first update.
    if (m_fFuse > 0.0f) {
        return;
    }
    m_fFuse = 0.0f;
    // Must come before _end: a running pulse would overwrite the blast's scale, and stopping later
    // would also cancel the blast's own actions on this sprite.
    m_pSprite->stopAllActions();
    _end();
    // Without this the next frame would find the fuse at 0 and blast again.
    unscheduleUpdate();
}

void CBomb::_end() {
    PlayAudioEffect(kBombSkill, false);
    // The blast is larger than the thrown pumpkin: reach 120 over art size 60 gives a scale of
    // 1.6.
    m_pSprite->setScale(static_cast<float>(m_iRadius) * kBlastScale / static_cast<float>(m_iArtSize));
    SetSpriteDisplayFrame(m_pSprite, kBlastFrame);
    engine::Animation* blast = engine::AnimationCache::getInstance()->animationByName(kBlastAnimation);
    engine::FiniteTimeAction* fade = engine::FadeOut::create(kFadeTime);
    engine::FiniteTimeAction* done = engine::CallFuncN::create(this, callfuncN_selector(CBomb::OnRemoveSkill));
    // When the animation is not in the cache the blast picture just fades. Both sequences end with
    // OnRemoveSkill, so the grenade gets over either way.
    m_pSprite->runAction(blast != nullptr ? engine::Sequence::create(engine::Animate::create(blast), fade, done)
                                          : engine::Sequence::create(fade, done));
    _castEffect();
}

void CBomb::_castEffect() {
    CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_pFlyLayer == nullptr) {
        return;
    }
    const engine::Point centre = m_pSprite->getPosition();
    const auto reach = static_cast<float>(m_iRadius);
    unsigned kills = 0;
    // A hit may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> flies = core->m_pFlyLayer->m_pFlyArray;
    for (std::size_t i = 0; i < flies.size(); ++i) {
        CFlyBase* fly = flies[i];
        if (!fly->checkColision(centre, m_iRadius)) {
            continue;
        }
        bool killed = false;
        // A refused hit gives no knock-back. The kill is counted separately through the flag that
        // the fly sets.
        if (fly->damaged(m_iDamage, m_iDamageType, m_iDeadType, killed)) {
            fly->setFlick(centre, reach, kFlickTime);
        }
        kills += killed ? 1 : 0;
    }
    if (kills == 0 || core->m_pCoreAchieve == nullptr) {
        return;
    }
    // The maximum keeps the best single blast, while the call below reports the kills of this one:
    // blasts of 3, 5 and 2 kills leave 5 here.
    core->m_pCoreAchieve->m_iBombKillMax = std::max(core->m_pCoreAchieve->m_iBombKillMax, kills);
    core->m_pCoreAchieve->addSkillEffectNums(kBombSkill, kills);
}

void CBomb::OnRemoveSkill(engine::Node* /*node*/) {
    // Only marks the grenade, since this runs inside an action of its own sprite; taking it away
    // is left to the purge.
    setVisible(false);
    m_bIsOver = true;
}
