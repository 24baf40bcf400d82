/*
 * Runs one decoy from its placing to its blast as a chain of steps driven by a timer and by
 * picture actions. init copies the record and picks the countdown, start puts up the picture, and
 * timing starts a one-second timer whose _updateTime calls explosion once the count is used up.
 * explosion strikes the flies at once through _castEffect while the blast picture is only
 * beginning, and the last action of that picture calls _removeSkill. The picture made by start is
 * kept, even when hidden, because both the blast and the touch test take their centre from it.
 */
#include "battle/skills/CFalseCheese.h"

#include "battle/CCoreAchieve.h"
#include "battle/CFlyLayer.h"
#include "battle/CGameCore.h"
#include "battle/flies/CFlyBase.h"
#include "data/st_Skill_Info.h"
#include "engine/Animate.h"
#include "engine/AnimationCache.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/RefVector.h"
#include "engine/Repeat.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/CKXLabelTTF.h"

#include <string>

namespace {

constexpr unsigned kDecoySkill = 8;
// The grenade's blast sound.
constexpr unsigned kBlastSound = 2;
constexpr const char* kCakeFrame = "GameCheese.png";
constexpr const char* kBlastFrame = "Skill_8_1.png";
constexpr const char* kBlastAnimation = "Skill_8_";
const engine::Color3B kYellow(255, 255, 0);
// The talent tree whose level sets the countdown: above 19 two seconds, above
// 39 three.
constexpr unsigned kCountDownTree = 2;
// Both limits are exclusive: a level of 19 keeps the default one second, 20 gives two, 39 still
// gives two and 40 gives three.
constexpr unsigned kTwoSecondsAbove = 19;
constexpr unsigned kThreeSecondsAbove = 39;
// The countdown's label above the cake, and its timer.
const engine::Point kLabelOffset(0.0f, 30.0f);
constexpr const char* kLabelFont = "Georgia";
constexpr float kLabelSize = 40.0f;
constexpr float kSecond = 1.0f;
// The blast picture's scale against the blast radius, and its fade.
constexpr float kBlastScale = 1.5f;
constexpr float kFadeTime = 5.0f;
// A fly in the blast is knocked back over this time.
constexpr float kFlickTime = 0.1f;

// The running battle's fly layer, or null.
CFlyLayer* flyLayer() {
    // Asked anew at each blast rather than stored, so the decoy holds no pointer to a battle that
    // may have ended.
    const CGameCore* core = CGameCore::running();
    return core != nullptr ? core->m_pFlyLayer : nullptr;
}

}  // namespace

CFalseCheese* CFalseCheese::create() {
    return engine::create(new CFalseCheese());
}

bool CFalseCheese::init() {
    if (!CSkillEffect::init()) {
        return false;
    }
    const engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    // start and explosion use their sprites without a null check, so a decoy whose frames are not
    // loaded has to be refused here.
    if (!frames->hasSpriteFrame(kCakeFrame) || !frames->hasSpriteFrame(kBlastFrame)) {
        return false;
    }
    CPlayer* player = CPlayer::Instance();
    const st_Skill_Info record = player->getSkillInfo(kDecoySkill);
    m_iArtSize = record.scaleBase;
    m_iRadius = record.reach;
    m_iDamage = record.damage;
    m_iDamageType = static_cast<E_DAMAGE_TYPE>(record.damageType);
    m_iDeadType = static_cast<E_DEAD_TYPE>(record.deadType);
    m_bIsLive = true;
    const unsigned talent = player->getSkillIntensifyLv(kCountDownTree);
    // The higher limit is tested first, since a level of 45 also passes the lower one and would
    // otherwise get two seconds. With neither passed, m_fCountDown keeps its initial 1.
    if (talent > kThreeSecondsAbove) {
        m_fCountDown = 3.0f;
    } else if (talent > kTwoSecondsAbove) {
        m_fCountDown = 2.0f;
    }
    return true;
}

void CFalseCheese::start(const engine::Point& point) {
    const CGameCore* core = CGameCore::running();
    // The statistics are optional: without a running battle or its achievement object the decoy is
    // still placed.
    if (core != nullptr && core->m_pCoreAchieve != nullptr) {
        core->m_pCoreAchieve->markSkillCast(kDecoySkill);
    }
    m_ptPosition = point;
    m_pCheeseSprite = engine::Sprite::createWithSpriteFrameName(kCakeFrame);
    m_pCheeseSprite->setPosition(m_ptPosition);
    m_pCheeseSprite->setScale(m_fBaseScale);
    m_pCheeseSprite->setColor(kYellow);
    addChild(m_pCheeseSprite);
}

void CFalseCheese::timing() {
    // A second bite must not restart the shake, add another label or disturb the timer already
    // running.
    if (m_bIsTiming) {
        return;
    }
    m_bIsTiming = true;
    _runShake();
    m_pTimeLabel = CKXLabelTTF::create("", kLabelFont, kLabelSize);
    // The label is only for show. If it cannot be made, the timer below still runs and the decoy
    // still blows up.
    if (m_pTimeLabel != nullptr) {
        _showCountDown();
        _TimeFrontAction();
        m_pTimeLabel->setPosition(m_ptPosition + kLabelOffset);
        addChild(m_pTimeLabel);
    }
    schedule(schedule_selector(CFalseCheese::_updateTime), kSecond);
}

void CFalseCheese::_runShake() {
    if (m_pCheeseSprite == nullptr) {
        return;
    }
    const float s = m_fBaseScale;
    // The two moves cancel out, so the cake ends each shake where it stood. That matters because
    // _castEffect and checkColision read the picture's position.
    engine::FiniteTimeAction* shake =
        engine::Sequence::create(engine::MoveBy::create(0.05f, engine::Point(5.0f, 0.0f)),
                                 engine::MoveBy::create(0.05f, engine::Point(-5.0f, 0.0f)));
    engine::FiniteTimeAction* squash = engine::Sequence::create(engine::ScaleTo::create(0.08f, s * 1.2f, s * 0.8f),
                                                                engine::ScaleTo::create(0.08f, s * 0.9f, s * 1.2f));
    // A round lasts 0.16 s, the longer of shake and squash, so six take 0.96 s. The three swelling
    // steps follow, half a second apart, and the whole runs for about 2 s. The scales are
    // absolute, hence the factor s: with a base of 0.6 the last step ends at 0.96.
    m_pCheeseSprite->runAction(engine::Sequence::create(
        engine::Repeat::create(engine::Spawn::create(shake, squash), 6), engine::ScaleTo::create(0.01f, s * 1.3f),
        engine::DelayTime::create(0.5f), engine::ScaleTo::create(0.01f, s * 1.4f), engine::DelayTime::create(0.5f),
        engine::ScaleTo::create(0.01f, s * 1.6f)));
}

void CFalseCheese::_TimeFrontAction() {
    if (m_pTimeLabel == nullptr) {
        return;
    }
    // A pulse lasts 0.9 s in all, just under the timer's second. Stopping the old one first keeps
    // two pulses from pulling at the scale together if a tick comes early.
    m_pTimeLabel->stopAllActions();
    m_pTimeLabel->runAction(engine::Sequence::create(
        engine::ScaleTo::create(0.2f, 0.7f), engine::ScaleTo::create(0.3f, 2.7f), engine::ScaleTo::create(0.1f, 2.4f),
        engine::ScaleTo::create(0.1f, 2.6f), engine::ScaleTo::create(0.1f, 2.4f), engine::ScaleTo::create(0.1f, 2.6f)));
}

void CFalseCheese::_showCountDown() {
    if (m_pTimeLabel != nullptr) {
        m_pTimeLabel->setString(std::to_string(static_cast<int>(m_fCountDown)));
    }
}

// With a countdown of 3 the label starts at 3, the ticks bring it to 2 and 1, and the third tick
// reaches 0 and sets off the blast. The timer is then taken off, so explosion runs once per
// countdown.
void CFalseCheese::_updateTime(float /*dt*/) {
    _TimeFrontAction();
    m_fCountDown -= kSecond;
    _showCountDown();
    if (m_fCountDown > 0.0f) {
        return;
    }
    explosion();
    unschedule(schedule_selector(CFalseCheese::_updateTime));
}

void CFalseCheese::explosion() {
    PlayAudioEffect(kBlastSound, false);
    // Cleared before any damage is dealt, so the manager's searches skip this decoy from here on.
    m_bIsLive = false;
    if (m_pCheeseSprite != nullptr) {
        // Hidden but not removed: _castEffect returns without hitting anything if the picture is
        // null, and takes the blast's centre from it.
        m_pCheeseSprite->setVisible(false);
        m_pCheeseSprite->stopAllActions();
    }
    if (m_pTimeLabel != nullptr) {
        m_pTimeLabel->setVisible(false);
    }
    m_pBombSprite = engine::Sprite::createWithSpriteFrameName(kBlastFrame);
    // Scales the picture with the blast radius: a radius of 80 and an art size of 60 give 80 x 1.5
    // / 60 = 2.
    m_pBombSprite->setScale(static_cast<float>(m_iRadius) * kBlastScale / static_cast<float>(m_iArtSize));
    m_pBombSprite->setPosition(m_ptPosition);
    addChild(m_pBombSprite);
    engine::Animation* blast = engine::AnimationCache::getInstance()->animationByName(kBlastAnimation);
    engine::FiniteTimeAction* fade = engine::FadeOut::create(kFadeTime);
    engine::FiniteTimeAction* done = engine::CallFunc::create(this, callfunc_selector(CFalseCheese::_removeSkill));
    // The callback has to stay last in both sequences, as it ends the decoy. Without a cached
    // animation the first blast frame simply fades.
    m_pBombSprite->runAction(blast != nullptr ? engine::Sequence::create(engine::Animate::create(blast), fade, done)
                                              : engine::Sequence::create(fade, done));
    _castEffect();
}

void CFalseCheese::_castEffect() {
    CFlyLayer* flies = flyLayer();
    if (flies == nullptr || m_pCheeseSprite == nullptr) {
        return;
    }
    // A hit may reach code that changes the list, so the walk goes over a copy.
    const engine::RefVector<CFlyBase> live = flies->m_pFlyArray;
    engine::log("---------------- CFalseCheese::_castEffect");
    engine::log("[FalseCheese] Live flies = %zu", live.size());
    engine::log("---------------- CFalseCheese::_castEffect end");
    const engine::Point centre = m_pCheeseSprite->getPosition();
    for (CFlyBase* fly : live) {
        if (!fly->checkColision(centre, m_iRadius)) {
            continue;
        }
        // damaged reports a kill through this variable, but the result is not used here: the
        // knock-back follows either way.
        bool killed = false;
        fly->damaged(m_iDamage, m_iDamageType, m_iDeadType, killed);
        fly->setFlick(centre, static_cast<float>(m_iRadius), kFlickTime);
    }
}

// Only marks the decoy as over. Its manager takes it out in a later purge, so it is not removed in
// the middle of its own picture's callback.
void CFalseCheese::_removeSkill() {
    stopAllActions();
    setVisible(false);
    m_bIsOver = true;
}

bool CFalseCheese::checkColision(const engine::Point& point) const {
    if (m_pCheeseSprite == nullptr) {
        return false;
    }
    // The edge counts as a touch: with an art size of 40, a point 40 away touches and one 41 away
    // does not. m_bIsLive plays no part in the answer.
    return m_pCheeseSprite->getPosition().distance(point) <= static_cast<float>(m_iArtSize);
}
