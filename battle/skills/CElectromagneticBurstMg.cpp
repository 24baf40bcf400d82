/*
 * Gives each finger on the field its own magnet for as long as one use's window lasts.
 * onTouchBegan opens the window when none is open and files the new magnet in m_mapHeld under the
 * touch id; moves and lifts find it there again. The window is shared by all fingers and closes
 * through update, which releases the magnets still held but leaves their removal to the lift of
 * each finger. The map holds weak references, so a lookup can give null even for a known id.
 */
#include "battle/skills/CElectromagneticBurstMg.h"

#include "battle/CGameCore.h"
#include "battle/ui/CFightUI.h"
#include "battle/ui/CItemShow.h"
#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/ProgressTimer.h"
#include "engine/ProgressTo.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "frame/KXAudio.h"
#include "widgets/KXCommon.h"

namespace {

// The magnet's item id, its tool choice and its sound.
constexpr unsigned kMagnetItem = 10;
// The magnet's tutorial, ended at its second step by the first field touch.
constexpr unsigned kMagnetGuide = 10;
constexpr unsigned kGuideStepOnField = 1;
// The touch priority of the field's tools, after every widget at 0.
constexpr int kFieldTouchPriority = 1;
constexpr float kFrameTime = 1.0f / 12.0f;
constexpr const char* kMagnetAnimation = "Skill_10_";
// At 1/12 s a frame the carrying loop lasts about 0.83 s, and the release with its 12 frames lasts
// 1 s.
constexpr unsigned kMagnetFrames = 10;
constexpr const char* kReleaseAnimation = "Skill_10_Release_";
constexpr unsigned kReleaseFrames = 12;
// The use's window and its bar.
constexpr float kWindowTime = 3.0f;
constexpr float kBarFull = 99.0f;
constexpr float kBarScale = 1.02f;
const engine::Point kBarPosition(480.0f, 150.0f);
constexpr const char* kBarBackFrame = "StageProgressContentBG.png";
constexpr const char* kBarFrame = "StageProgressContent.png";

}  // namespace

CElectromagneticBurstMg* CElectromagneticBurstMg::create() {
    return engine::create(new CElectromagneticBurstMg());
}

bool CElectromagneticBurstMg::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    setTouchPriority(kFieldTouchPriority);
    setTouchEnabled(true);
    engine::AnimationCache* cache = engine::AnimationCache::getInstance();
    cache->addAnimation(createWithSpriteFrameName(kMagnetAnimation, kMagnetFrames, kFrameTime), kMagnetAnimation);
    cache->addAnimation(createWithSpriteFrameName(kReleaseAnimation, kReleaseFrames, kFrameTime), kReleaseAnimation);
    engine::Sprite* back = engine::Sprite::createWithSpriteFrameName(kBarBackFrame);
    engine::Sprite* content = engine::Sprite::createWithSpriteFrameName(kBarFrame);
    // Both pictures are checked before either is used, so a failure adds no half-built bar to the
    // layer.
    if (back == nullptr || content == nullptr) {
        return false;
    }
    m_pWindowBack = back;
    m_pWindowBack->setPosition(kBarPosition);
    m_pWindowBack->setVisible(false);
    addChild(m_pWindowBack);
    m_pWindowBar = engine::ProgressTimer::create(content);
    m_pWindowBar->setType(engine::ProgressTimerType::Bar);
    // The midpoint at x = 0 and a change rate along x alone make the bar shrink toward its left
    // edge at full height.
    m_pWindowBar->setMidpoint(engine::Point(0.0f, 1.0f));
    m_pWindowBar->setBarChangeRate(engine::Point(1.0f, 0.0f));
    m_pWindowBar->setScale(kBarScale);
    m_pWindowBar->setPosition(kBarPosition);
    m_pWindowBar->setPercentage(kBarFull);
    m_pWindowBar->setVisible(false);
    addChild(m_pWindowBar);
    return true;
}

bool CElectromagneticBurstMg::onTouchBegan(engine::Touch* touch) {
    CGameCore* core = CGameCore::running();
    // Refusing the touch leaves it to the handlers after this one.
    if (core == nullptr || core->m_iToolChoice != kMagnetItem) {
        return false;
    }
    if (core->m_iGuideId == kMagnetGuide && core->m_iGuideStep == kGuideStepOnField) {
        core->clearGuideData();
    }
    // A later finger joins the running window and does not extend it: a magnet put down 2 s after
    // the opening is released after about 1 s.
    if (!m_bWindowOn) {
        _openWindow();
    }
    PlayAudioEffect(kMagnetItem, false);
    CElectromagneticBurst* magnet = CElectromagneticBurst::create();
    // The touch stays taken although no magnet exists; its moves and its lift then find no entry
    // in m_mapHeld and move nothing.
    if (magnet == nullptr) {
        return true;
    }
    m_pBurst = magnet;
    m_mapHeld[touch->getID()] = magnet;
    addChild(magnet, 0);
    magnet->paster(convertTouchToNodeSpace(touch));
    return true;
}

void CElectromagneticBurstMg::_openWindow() {
    m_pWindowBar->stopAllActions();
    // Reset for each use, since the previous run ended at 0. Falling from 99 to 0 in 3 s is 33
    // percent a second, so 66 is left after the first.
    m_pWindowBar->setPercentage(kBarFull);
    m_pWindowBar->runAction(engine::ProgressTo::create(kWindowTime, 0.0f));
    // Here update is a one-shot timer callback, not a frame step. Calling scheduleUpdate on this
    // layer would close the window on the next frame.
    scheduleOnce(schedule_selector(CElectromagneticBurstMg::update), kWindowTime);
    m_pWindowBar->setVisible(true);
    m_pWindowBack->setVisible(true);
    m_bWindowOn = true;
}

void CElectromagneticBurstMg::onTouchMoved(engine::Touch* touch) {
    if (CElectromagneticBurst* magnet = _heldBy(touch)) {
        magnet->paster(convertTouchToNodeSpace(touch));
    }
}

void CElectromagneticBurstMg::onTouchEnded(engine::Touch* touch) {
    _lift(touch);
}

void CElectromagneticBurstMg::onTouchCancelled(engine::Touch* touch) {
    _lift(touch);
}

void CElectromagneticBurstMg::_lift(const engine::Touch* touch) {
    // Looked up before the erase, because _heldBy reads the same map.
    CElectromagneticBurst* magnet = _heldBy(touch);
    m_mapHeld.erase(touch->getID());
    if (magnet != nullptr) {
        magnet->end();
    }
    StopAudioEffect(kMagnetItem);
}

CElectromagneticBurst* CElectromagneticBurstMg::_heldBy(const engine::Touch* touch) const {
    const auto held = m_mapHeld.find(touch->getID());
    // An unknown touch id and a magnet that has already gone both give null, so callers need a
    // single check.
    return held != m_mapHeld.end() ? held->second.get() : nullptr;
}

void CElectromagneticBurstMg::update(float /*dt*/) {
    m_pWindowBar->setVisible(false);
    m_pWindowBack->setVisible(false);
    // Cleared so that the next accepted touch opens a fresh window.
    m_bWindowOn = false;
    const CGameCore* core = CGameCore::running();
    if (core != nullptr && core->m_pFightUI != nullptr && core->m_pFightUI->m_pItemShow != nullptr) {
        core->m_pFightUI->m_pItemShow->usedEndDeal();
    }
    // A release may end a magnet's life, so the walk goes over a copy.
    const auto held = m_mapHeld;
    for (const auto& [id, magnet] : held) {
        if (CElectromagneticBurst* down = magnet.get()) {
            // Releases without calling end, so the magnet and its map entry stay while the finger
            // is down. When the finger lifts, _lift calls end, whose own release then does nothing
            // and which starts the fade and removal.
            down->onsetEffect();
        }
    }
}
