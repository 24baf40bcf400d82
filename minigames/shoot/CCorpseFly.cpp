/*
 * Runs one fly: a layer whose sprite carries a look, a walk and a bob as separately tagged
 * actions, so that one can be replaced while the others go on. Creation copies the fly's data,
 * builds the sprite, draws a look and a lane and starts the walk; a fly made from a row also gets
 * timers for bobbing, dashing and fading. Outside calls then turn it back, hang a cheese on it, or
 * show it hurt, afraid or dead. The cheese, direction and can-be-hit flags link these steps, since
 * later looks, dashes and fades read or set them.
 */
#include "minigames/shoot/CCorpseFly.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Blink.h"
#include "engine/CallFuncN.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/CorpseRandom.h"
#include "widgets/KXCommon.h"

#include <string>

namespace CJQ {

namespace {

// Action tags on the fly's sprite.
constexpr int kLookTag = 1;
constexpr int kWalkTag = 2;
// The three tags must differ, because look, walk and bob run on the same sprite at once and
// starting one stops whatever holds its tag.
constexpr int kBobTag = 3;
// Child tag of a carried cheese on the sprite.
constexpr int kCheeseTag = 100;

constexpr float kWalkDistance = 1500.0f;
constexpr float kLookDelay = 0.15f;
constexpr float kBobTime = 3.0f;
constexpr float kDashDistance = 100.0f;
constexpr float kDashTime = 1.0f;
// A dash roll below this dashes.
constexpr int kDashChance = 71;
// Well below the 1.5 seconds between UnSee calls, so a fade has ended, with opacity at exactly 0
// or full, when the next call tests it.
constexpr float kFadeTime = 0.3f;
constexpr float kUnhittableTime = 0.5f;
constexpr float kAfraidTime = 0.5f;
// Five frames of 0.1 seconds make a hurt look of 0.5 seconds, as long as kUnhittableTime; change
// them together to keep the two in step.
constexpr unsigned kHurtFrames = 5;
constexpr float kHurtDelay = 0.1f;
constexpr float kFallDistance = 1500.0f;
constexpr float kFallTime = 4.0f;
// Kinds from this one on enter at the fourth entry, below the cheese lanes.
constexpr int kFirstLowKind = 10;

// Whether a fly of a row with this behaviour dashes now and then.
bool isDashing(int special) {
    return special == 2 || special == 10;
}

std::string byHitFrame(int kind) {
    return "Fly_Byhit_" + std::to_string(kind) + ".png";
}

// Starts an action under a tag, stopping the earlier one of that tag first.
void replaceTagged(engine::Node* node, engine::Action* action, int tag) {
    // Without the stop, two actions of one kind would drive the sprite together, for example a
    // walk to the left and one to the right.
    node->stopActionByTag(tag);
    action->setTag(tag);
    node->runAction(action);
}

}  // namespace

// A failed init deletes the fly and gives null. On success there is no autorelease call here, so
// the reference made by new passes to the caller.
CCorpseFly* CCorpseFly::create(stCorpserFlyAppear& row) {
    auto* fly = new CCorpseFly();
    if (!fly->init(row)) {
        delete fly;
        return nullptr;
    }
    return fly;
}

CCorpseFly* CCorpseFly::create(int kind) {
    auto* fly = new CCorpseFly();
    if (!fly->init(kind)) {
        delete fly;
        return nullptr;
    }
    return fly;
}

bool CCorpseFly::init(stCorpserFlyAppear& row) {
    if (!engine::Layer::init()) {
        return false;
    }
    // The record, the field points and the scale must be set before initCorpseFly, which reads
    // them for the sprite's size, entry and walking speed. m_nMaxHp keeps the starting health, so
    // setReAni can tell when half is gone.
    m_stAppear = row;
    m_nKind = row.nKind;
    m_stFly = row.stFly;
    m_stOther = CCorpseData::Instance()->readOtherData();
    m_fScale = m_stFly.fScale;
    m_nMaxHp = static_cast<int>(m_stFly.fHp);
    initCorpseFly();
    // A missing sprite frame ends here, before flashWalk would use the null sprite.
    if (m_pSprite == nullptr) {
        return false;
    }
    schedule(schedule_selector(CCorpseFly::flashWalk), 1.0f);
    if (row.nSpecial == 3) {
        schedule(schedule_selector(CCorpseFly::UnSee), 1.5f);
    }
    // Starts the first bob at once instead of a second later, when the timer first fires.
    flashWalk(0.0f);
    return true;
}

// Starts neither timer, so a fly made from a bare kind walks without bobbing, dashing or fading.
bool CCorpseFly::init(int kind) {
    if (!engine::Layer::init()) {
        return false;
    }
    m_nKind = kind;
    m_stFly = CCorpseData::Instance()->readCorpserTypeDB(kind);
    m_stOther = CCorpseData::Instance()->readOtherData();
    m_stAppear.nKind = kind;
    m_stAppear.fExtra = 50.0f;
    m_stAppear.nExtra = 40;
    m_nMaxHp = static_cast<int>(m_stFly.fHp);
    initCorpseFly();
    return m_pSprite != nullptr;
}

void CCorpseFly::initCorpseFly() {
    m_pSprite = engine::Sprite::createWithSpriteFrameName("Fly_Fly_" + std::to_string(m_nKind) + "_1_1.png");
    if (m_pSprite == nullptr) {
        return;
    }
    m_pSprite->setScale(m_fScale);
    addChild(m_pSprite);
    const double variantDraw = CorpseRandom();
    // Picks look 1 or 2: a draw of 0.3 gives 1.6, cut to 1, and 0.7 gives 2.4, cut to 2.
    setNorAni(static_cast<int>(1.0 + variantDraw * 2.0));
    setSite(-1);
    setRun(false);
}

void CCorpseFly::setNorAni(int n) {
    // Kinds 8 and 9 loop over 8 frames in 1.2 seconds, the others over 10 in 1.5. Starting a look
    // also ends a hurt look still running, together with its pending setReAni.
    const unsigned frames = m_nKind == 8 || m_nKind == 9 ? 8 : 10;
    const std::string base = "Fly_Fly_" + std::to_string(m_nKind) + "_" + std::to_string(n) + "_";
    engine::Animation* look = createWithSpriteFrameName(base, frames, kLookDelay);
    replaceTagged(m_pSprite, engine::RepeatForever::create(engine::Animate::create(look)), kLookTag);
}

void CCorpseFly::setReAni(engine::Node* /*sprite*/) {
    if (m_bHasCheese) {
        setNorAni(2);
        return;
    }
    // Half is a whole-number division: from 105 health it is 52, so the fly takes look 3 at 52 and
    // still look 1 at 53.
    setNorAni(m_stFly.fHp <= static_cast<float>(m_nMaxHp / 2) ? 3 : 1);
}

// Lane -1 means a random one: a draw of 0.5 gives 1.5, cut to lane 1. Kinds from 10 on enter at
// the fourth point, yet m_nSite still records the lane. A lane beyond the table makes at() throw.
void CCorpseFly::setSite(int lane) {
    if (lane == -1) {
        const double laneDraw = CorpseRandom();
        lane = static_cast<int>(laneDraw * 3.0);
    }
    const std::size_t entry = m_nKind >= kFirstLowKind ? 3 : static_cast<std::size_t>(lane);
    m_pSprite->setPosition(m_stOther.aEntry.at(entry));
    m_nSite = lane;
}

void CCorpseFly::setRun(bool back) {
    if (m_bHasCheese && getParent() != nullptr) {
        getParent()->reorderChild(this, 2);
    }
    const float distance = back ? kWalkDistance : -kWalkDistance;
    // Dividing the distance by the speed gives the duration, so fSpeed is in points per second and
    // must not be 0: at 100 the walk lasts 15 seconds.
    engine::MoveBy* walk = engine::MoveBy::create(kWalkDistance / m_stFly.fSpeed, engine::Point(distance, 0.0f));
    replaceTagged(m_pSprite, walk, kWalkTag);
}

void CCorpseFly::flashWalk(float /*dt*/) {
    const engine::Action* bob = m_pSprite->getActionByTag(kBobTag);
    // Look, walk and bob make three actions, so an unfinished bob is normally left alone and a new
    // one starts about every six seconds. With the look or walk gone, the bob is restarted early.
    if (m_pSprite->getNumberOfRunningActions() >= 3 && bob != nullptr && !bob->isDone()) {
        return;
    }
    const double bobDraw = CorpseRandom();
    // A draw of 0.8 gives a rise of 30 and 0.1 one of -40; the second move undoes the first, which
    // keeps the fly on its lane.
    const float rise = static_cast<float>(static_cast<int>(bobDraw * 100.0 - 50.0));
    replaceTagged(m_pSprite,
                  engine::Sequence::create(engine::MoveBy::create(kBobTime, engine::Point(0.0f, rise)),
                                           engine::MoveBy::create(kBobTime, engine::Point(0.0f, -rise))),
                  kBobTag);
    if (!isDashing(m_stAppear.nSpecial)) {
        return;
    }
    const double dashDraw = CorpseRandom();
    if (static_cast<int>(dashDraw * 100.0) < kDashChance) {
        const float dash = m_bBack ? kDashDistance : -kDashDistance;
        // Runs without a tag, so a turn or a new bob does not cut it short. It is rolled just when
        // a bob starts; a draw of 0.5 dashes, 0.8 does not.
        m_pSprite->runAction(engine::MoveBy::create(kDashTime, engine::Point(dash, 0.0f)));
    }
}

void CCorpseFly::UnSee(float /*dt*/) {
    if (m_pSprite->getOpacity() == 0) {
        m_pSprite->runAction(engine::FadeIn::create(kFadeTime));
        m_bCanHit = true;
        return;
    }
    m_pSprite->runAction(engine::FadeOut::create(kFadeTime));
    // Cleared as the fade-out begins, so the fly can't be hit while still partly visible; it can
    // again as soon as the fade-in starts.
    m_bCanHit = false;
}

// Call addCheese first when the fly leaves with a cheese: the look chosen here and the raised
// drawing order in setRun both depend on m_bHasCheese.
void CCorpseFly::setBack() {
    m_bBack = true;
    m_pSprite->setFlipX(true);
    setNorAni(m_bHasCheese ? 2 : 3);
    setRun(true);
}

void CCorpseFly::addCheese(bool take) {
    if (m_bHasCheese) {
        engine::Node* cheese = m_pSprite->getChildByTag(kCheeseTag);
        if (cheese != nullptr) {
            // The blink switches visibility itself, so it has to stop before the cheese is hidden
            // or it would show it again. The flag stays set, and with it look 2.
            cheese->stopAllActions();
            cheese->setVisible(false);
        }
        return;
    }
    if (!take) {
        return;
    }
    engine::Sprite* cheese = engine::Sprite::createWithSpriteFrameName("GameCheese.png");
    if (cheese == nullptr) {
        return;
    }
    const engine::Size size = m_pSprite->getContentSize();
    cheese->setScale(0.3f);
    cheese->setPosition(size.width / 2.0f, size.height + 15.0f);
    m_pSprite->addChild(cheese, 1, kCheeseTag);
    cheese->runAction(engine::RepeatForever::create(engine::Blink::create(10.0f, 20)));
    // Set last, so a missing cheese frame leaves the fly without one and a later call can try
    // again.
    m_bHasCheese = true;
}

void CCorpseFly::setHurted() {
    m_bCanHit = false;
    scheduleOnce(schedule_selector(CCorpseFly::_chgCanbeHitted), kUnhittableTime);
    engine::Animation* hurt = engine::Animation::create();
    engine::SpriteFrame* frame = GetSpriteFrame(byHitFrame(m_nKind));
    // The same picture five times holds it still for the length of the look; setReAni then picks
    // the look from the health at that moment.
    for (unsigned i = 0; i < kHurtFrames; ++i) {
        hurt->addSpriteFrame(frame);
    }
    hurt->setDelayPerUnit(kHurtDelay);
    replaceTagged(m_pSprite,
                  engine::Sequence::create(engine::Animate::create(hurt),
                                           engine::CallFuncN::create(this, callfuncN_selector(CCorpseFly::setReAni))),
                  kLookTag);
}

void CCorpseFly::_chgCanbeHitted(float /*dt*/) {
    m_bCanHit = true;
}

void CCorpseFly::setAfraid() {
    SetSpriteDisplayFrame(m_pSprite, byHitFrame(m_nKind));
    if (m_bBack) {
        m_pSprite->setFlipX(true);
    }
    // Pauses the sprite alone. The layer's own timers keep running, which is what lets afterAfraid
    // fire and resume the walk where it stopped.
    m_pSprite->pauseSchedulerAndActions();
    scheduleOnce(schedule_selector(CCorpseFly::afterAfraid), kAfraidTime);
}

void CCorpseFly::afterAfraid(float /*dt*/) {
    m_pSprite->resumeSchedulerAndActions();
}

void CCorpseFly::setDead() {
    // Comes before the web is added, since it would remove the web as well; it takes a carried
    // cheese away.
    m_pSprite->removeAllChildren();
    engine::Sprite* web = engine::Sprite::createWithSpriteFrameName("Spider_Skill_4_2_3.png");
    if (web != nullptr) {
        const engine::Size size = m_pSprite->getContentSize();
        web->setPosition(size.width / 2.0f, size.height / 2.0f);
        m_pSprite->addChild(web);
    }
    m_pSprite->stopAllActions();
    m_pSprite->setScale(0.5f);
    _stopBobbing();
    m_pSprite->runAction(engine::MoveBy::create(kFallTime, engine::Point(0.0f, -kFallDistance)));
}

void CCorpseFly::setDead2() {
    SetSpriteDisplayFrame(m_pSprite, byHitFrame(m_nKind));
    m_pSprite->stopAllActions();
    _stopBobbing();
}

void CCorpseFly::_stopBobbing() {
    // With its actions stopped the sprite has fewer than three, so the next flashWalk would start
    // a new bob on a dead fly.
    unschedule(schedule_selector(CCorpseFly::flashWalk));
}

}  // namespace CJQ
