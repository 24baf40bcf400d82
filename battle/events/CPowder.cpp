#include "battle/events/CPowder.h"

#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/FadeOut.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kPowderFrame = "Powder.png";

// The scale it grows from and shrinks to.
constexpr float kTinyScale = 0.01f;
// The two shapes of the wobble, as factors of the base scale.
constexpr float kWideX = 1.05f;
constexpr float kWideY = 0.98f;
constexpr float kTallX = 0.98f;
constexpr float kTallY = 1.02f;
// Durations as shares of the time unit: the grow, a wobble half, the bob
// down, the swell before vanishing and the vanishing.
constexpr float kGrowShare = 0.15f;
constexpr float kWobbleShare = 0.8f;
constexpr float kBobDownShare = 0.6f;
constexpr float kSwellShare = 0.1f;
constexpr float kVanishShare = 0.15f;
// The bob's height and the swell's scale.
constexpr float kBobHeight = 6.0f;
constexpr float kSwellScale = 1.08f;
// The cloud starts vanishing, then goes.
constexpr float kVanishAt = 13.0f;
constexpr float kRemoveAt = 13.5f;

}  // namespace

CPowder* CPowder::create(const engine::Point& point) {
    return engine::create(new CPowder(), point);
}

bool CPowder::init(const engine::Point& point) {
    engine::log("CPowder::init");
    if (!engine::Layer::init()) {
        return false;
    }
    m_pPowder = engine::Sprite::createWithSpriteFrameName(kPowderFrame);
    if (m_pPowder == nullptr) {
        return false;
    }
    m_pPowder->setPosition(point);
    addChild(m_pPowder);
    return true;
}

void CPowder::onEnter() {
    engine::Layer::onEnter();
    m_pPowder->setScale(kTinyScale);
    m_pPowder->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kGrowShare * m_fTime, m_fScale * kWideX, m_fScale * kWideY),
                                 engine::CallFunc::create(this, callfunc_selector(CPowder::_powderAction))));
    const engine::Point bob(0.0f, kBobHeight);
    m_pPowder->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::MoveBy::create(kWobbleShare * m_fTime, bob), engine::MoveBy::create(kBobDownShare * m_fTime, -bob))));
    scheduleOnce(schedule_selector(CPowder::_scheFunc1), kVanishAt);
    scheduleOnce(schedule_selector(CPowder::_scheFunc2), kRemoveAt);
}

void CPowder::_powderAction() {
    const float half = kWobbleShare * m_fTime;
    m_pPowder->runAction(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(half, m_fScale * kTallX, m_fScale * kTallY),
                                 engine::ScaleTo::create(half, m_fScale * kWideX, m_fScale * kWideY))));
}

void CPowder::_scheFunc1(float /*dt*/) {
    const float vanish = kVanishShare * m_fTime;
    m_pPowder->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kSwellShare * m_fTime, kSwellScale),
        engine::Spawn::create(engine::ScaleTo::create(vanish, kTinyScale), engine::FadeOut::create(vanish))));
}

void CPowder::_scheFunc2(float /*dt*/) {
    removeFromParent();
}
