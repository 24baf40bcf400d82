/*
 * Drops pumpkin bombs where the team screen is touched, at a limited rate. The timer's tick arms
 * the tool and a successful drop disarms it, so ticks do not add up: after six idle seconds there
 * is still just one bomb ready. A dropped bomb is both a child and an entry of m_pEffectArray, and
 * the purge takes it out of both together.
 */
#include "battle/skills/CNewBombMg.h"

#include "engine/AnimationCache.h"
#include "engine/Create.h"
#include "engine/Selectors.h"
#include "widgets/KXCommon.h"

namespace {

// The blast's numbered frames, cached under their common prefix (the entry the
// grenade skill makes too).
constexpr const char* kBlastAnimation = "Skill_2_";
constexpr unsigned kBlastFrames = 13;
// At this pace the 13 frames play in about 1.08 s.
constexpr float kBlastFrameTime = 1.0f / 12.0f;
constexpr float kRearmInterval = 0.6f;
constexpr int kBombZ = 1;
constexpr int kPurgePriority = 1;
// The touch priority of the tool, after every widget at 0.
constexpr int kTouchPriority = 1;

}  // namespace

CNewBombMg* CNewBombMg::create() {
    return engine::create(new CNewBombMg());
}

CNewBombMg::CNewBombMg() {
    setTouchPriority(kTouchPriority);
}

bool CNewBombMg::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    engine::AnimationCache::getInstance()->addAnimation(
        createWithSpriteFrameName(kBlastAnimation, kBlastFrames, kBlastFrameTime), kBlastAnimation);
    setTouchEnabled(true);
    scheduleUpdateWithPriority(kPurgePriority);
    schedule(schedule_selector(CNewBombMg::updateTime), kRearmInterval);
    return true;
}

void CNewBombMg::updateTime(float /*dt*/) {
    m_bArmed = true;
}

bool CNewBombMg::onTouchBegan(engine::Touch* touch) {
    if (!m_bArmed) {
        return false;
    }
    CNewBomb* bomb = CNewBomb::create();
    if (bomb == nullptr) {
        return false;
    }
    // Disarming waits until the bomb exists, so a failed creation leaves the tool armed for the
    // next touch.
    m_bArmed = false;
    addChild(bomb, kBombZ);
    bomb->start(convertTouchToNodeSpace(touch));
    m_pEffectArray.pushBack(bomb);
    return true;
}

void CNewBombMg::update(float /*dt*/) {
    // The walk goes over a copy, because eraseObject below shortens the member list.
    const engine::RefVector<CNewBomb> bombs = m_pEffectArray;
    for (CNewBomb* bomb : bombs) {
        if (!bomb->m_bIsOver) {
            continue;
        }
        removeChild(bomb, true);
        m_pEffectArray.eraseObject(bomb);
    }
}
