/*
 * Turns a swipe into one laser shot when the finger lifts. onTouchBegan decides whether the touch
 * is taken and notes the start, onTouchMoved keeps overwriting the end, and onTouchEnded makes a
 * CLaserGun from the two points. m_bReady limits how often a touch is looked at, and scheOpenUsed
 * sets it again. Lift and cancel both go through _forgetSwipe, so the next swipe begins without an
 * old end point.
 */
#include "battle/skills/CLaserGunMg.h"

#include "battle/CGameCore.h"
#include "battle/skills/CLaserGun.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "frame/KXAudio.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

namespace {

// The laser's item id, its tool choice and its sound.
constexpr unsigned kLaserItem = 12;
// The touch priority of the field's tools, after every widget at 0.
constexpr int kFieldTouchPriority = 1;
constexpr const char* kBeamAnimation = "Skill_12_";
constexpr unsigned kBeamFrames = 22;
constexpr float kFrameTime = 1.0f / 12.0f;
// A touch that reaches the ready manager keeps it from starting another this long.
constexpr float kRearmTime = 1.0f;
const engine::Point kNone(-1.0f, -1.0f);

}  // namespace

CLaserGunMg* CLaserGunMg::create() {
    return engine::create(new CLaserGunMg());
}

bool CLaserGunMg::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kBeamAnimation, kBeamFrames, kFrameTime), kBeamAnimation);
    setTouchPriority(kFieldTouchPriority);
    setTouchEnabled(true);
    return true;
}

bool CLaserGunMg::onTouchBegan(engine::Touch* touch) {
    if (!m_bReady) {
        return false;
    }
    m_bReady = false;
    // The wait counts from the start of the touch, not from the lift or the shot.
    scheduleOnce(schedule_selector(CLaserGunMg::scheOpenUsed), kRearmTime);
    const CGameCore* core = CGameCore::running();
    if (core == nullptr || core->m_iToolChoice != kLaserItem || CPlayer::Instance()->getEquipItem() != kLaserItem) {
        return false;
    }
    m_ptStart = convertTouchToNodeSpace(touch);
    return true;
}

void CLaserGunMg::onTouchMoved(engine::Touch* touch) {
    m_ptEnd = convertTouchToNodeSpace(touch);
}

void CLaserGunMg::onTouchEnded(engine::Touch* /*touch*/) {
    // m_ptEnd is written by a move and not by the first touch, so after a plain tap it is still
    // (-1, -1) and the strict comparison fails. An end with either coordinate at -1 or below fires
    // nothing either.
    if (m_ptEnd.x > kNone.x && m_ptEnd.y > kNone.y) {
        CLaserGun* shot = CLaserGun::create();
        if (shot != nullptr) {
            addChild(shot, 0);
            PlayAudioEffect(kLaserItem, false);
            shot->start(m_ptStart, m_ptEnd);
        }
    }
    _forgetSwipe();
}

void CLaserGunMg::onTouchCancelled(engine::Touch* /*touch*/) {
    _forgetSwipe();
}

void CLaserGunMg::scheOpenUsed(float /*dt*/) {
    m_bReady = true;
}

void CLaserGunMg::_forgetSwipe() {
    m_ptStart = kNone;
    m_ptEnd = kNone;
}
