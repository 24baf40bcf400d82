#pragma once

#include "engine/Director.h"
#include "engine/Geometry.h"
#include "engine/Sprite.h"
#include "engine/testing/Input.h"
#include "minigames/shoot/CCorpseData.h"
#include "minigames/shoot/CCorpseFly.h"
#include "minigames/shoot/CCorpseManager.h"
#include "minigames/shoot/CCorpseSpider.h"

#include <algorithm>
#include <cmath>
#include <optional>

// Aiming as a player does, by touches on the shooting field: the finger goes
// down on the spider and pulls away from the target.
namespace minigame_test {

// How far the finger pulls away from the target: the aiming arrow's full length.
inline constexpr float kAimPull = 100.0f;
// Frames of the tests' clock per second.
inline constexpr float kFramesPerSecond = 60.0f;

// The world centre of the first live fly of the running field, or none.
inline std::optional<engine::Point> firstLiveFly() {
    const CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    if (field == nullptr) {
        return std::nullopt;
    }
    for (const CJQ::CCorpseFly* fly : field->getFlies()) {
        if (fly->isVisible() && fly->m_pSprite != nullptr && fly->m_pSprite->isVisible() && fly->m_stFly.fHp > 0.0f) {
            return fly->convertToWorldSpace(fly->m_pSprite->getPosition());
        }
    }
    return std::nullopt;
}

// Whether the field takes a shot now: shown alone, past its opening, no modal,
// not halted, the spider ready.
inline bool isReadyToShoot() {
    const CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    if (field == nullptr || engine::Director::getInstance()->isInTransition() || field->m_nTick < 3 ||
        field->isModalShown() || field->isSchedulerPaused() || field->isEnded()) {
        return false;
    }
    const CJQ::CCorpseSpider* spider = field->getSpider();
    return spider != nullptr && !spider->isGcd();
}

// Where a finger pressed on the spider pulls to, to shoot at the target.
inline engine::Point pullFor(const engine::Point& press, const engine::Point& target) {
    const engine::Point aim = target - press;
    const float length = std::hypot(aim.x, aim.y);
    return length > 0.0f ? press - aim * (kAimPull / length) : press;
}

// The spider's centre in world space.
inline engine::Point spiderCentre() {
    const CJQ::CCorpseSpider* spider = CJQ::CCorpseManager::m_pThis->getSpider();
    return spider->convertToWorldSpace(spider->getSprite()->getPosition());
}

// Where a silk of the speed shot now from the spider meets a target moving at
// the velocity, found by refining the flight time a few times.
inline engine::Point interceptOf(const engine::Point& target, const engine::Point& velocity, float silkSpeed) {
    const engine::Point from = spiderCentre();
    engine::Point meet = target;
    for (int pass = 0; pass < 4; ++pass) {
        const engine::Point way = meet - from;
        const float flight = std::hypot(way.x, way.y) / silkSpeed;
        meet = target + velocity * flight;
    }
    return meet;
}

// A fully charged shot at the first live fly: the finger goes down on the
// spider, pulls away from the fly, stays while the tick fires heldTicks times
// and, aimed once more where the fly will be met, is lifted. False (no touch)
// when the field takes no shot or has no live fly.
inline bool shootAtFirstLiveFly(int heldTicks) {
    if (!isReadyToShoot() || !firstLiveFly()) {
        return false;
    }
    const CJQ::CCorpseManager* field = CJQ::CCorpseManager::m_pThis;
    const engine::Point press = spiderCentre();
    engine::Point pull = pullFor(press, *firstLiveFly());
    engine::testing::press(press);
    engine::testing::move(pull);
    const int releaseTick = field->m_nTick + heldTicks;
    while (CJQ::CCorpseManager::m_pThis == field && field->m_nTick < releaseTick && firstLiveFly()) {
        engine::testing::step();
    }
    const std::optional<engine::Point> before = firstLiveFly();
    engine::testing::step();
    const std::optional<engine::Point> after = firstLiveFly();
    if (before && after) {
        const CJQ::stSilkData silk = CJQ::CCorpseData::Instance()->readSilkData();
        const int charge = std::min(heldTicks, silk.nMaxStep);
        const float speed = silk.fSpeed * (1.0f + static_cast<float>(charge) * silk.fSpeedStep / 100.0f);
        pull = pullFor(press, interceptOf(*after, (*after - *before) * kFramesPerSecond, speed));
        engine::testing::move(pull);
    }
    engine::testing::release(pull);
    return true;
}

}  // namespace minigame_test
