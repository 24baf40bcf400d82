#include "battle/events/CGarbage.h"

#include "base/GameRandom.h"
#include "engine/BezierBy.h"
#include "engine/CallFunc.h"
#include "engine/Create.h"
#include "engine/DelayTime.h"
#include "engine/EaseSineIn.h"
#include "engine/Log.h"
#include "engine/MoveBy.h"
#include "engine/RemoveSelf.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/RotateTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kBaseFrame = "Garbage_Base.png";
constexpr const char* kCoverFrame = "Garbage_Cover.png";

constexpr unsigned kStateShock = 0;
constexpr unsigned kStateOpen = 1;

// Where the parts stand in the can's layer.
const engine::Point kBaseAnchor(0.5f, 0.75f);
const engine::Point kCoverPosition(2.0f, 20.0f);
const engine::Point kMarkPosition(0.0f, 120.0f);
const engine::Point kArrowPosition(0.0f, 70.0f);
constexpr float kArrowRotation = 90.0f;
// The arrow's swing during the warning: up and back.
const engine::Point kArrowStep(0.0f, 10.0f);

// The rattle: the lid turns to one side and the other, 0.07 s each.
constexpr float kShakeAngle = 8.0f;
constexpr float kShakeTime = 0.07f;

// The lid's flight: a turn, then a curve up by 180 and down to 100 below its
// start, sideways by the offset; the lid pivots about a point near its outer end,
// its position moved by this share of its box width so that it stays nearly in
// place.
constexpr float kPivotShare = 7.0f / 23.0f;
constexpr float kFlightTurnTime = 0.15f;
constexpr float kFlightTurn = 25.0f;
constexpr float kFlightTime = 1.1f;
constexpr float kFlightOffset = 40.0f;
constexpr float kFlightRise = 180.0f;
constexpr float kFlightDrop = -100.0f;
const engine::Point kLeftPivot(0.2f, 0.5f);
const engine::Point kRightPivot(0.8f, 0.5f);
// The settle after a flight to the left: the lid turns about its lower edge and
// slides down.
const engine::Point kSettlePivot(0.5f, 0.0f);
constexpr float kSlideTime = 0.9f;
const engine::Point kSlide(0.0f, -35.0f);

// The open can stays this long.
constexpr float kRemoveAfter = 120.0f;

// The settle after a flight to the left: the re-anchoring, then turns to 8, -6,
// 5 and -4 degrees, while the lid slides down.
engine::Spawn* settleAction(engine::FiniteTimeAction* reanchor) {
    engine::Sequence* turns =
        engine::Sequence::create(reanchor, engine::RotateTo::create(0.4f, 8.0f), engine::RotateTo::create(0.3f, -6.0f),
                                 engine::RotateTo::create(0.15f, 5.0f), engine::RotateTo::create(0.05f, -4.0f));
    return engine::Spawn::create(turns, engine::MoveBy::create(kSlideTime, kSlide));
}

}  // namespace

CGarbage* CGarbage::create(const engine::Point& point) {
    return engine::create(new CGarbage(), point);
}

bool CGarbage::init(const engine::Point& point) {
    engine::log("[CGarbage::init]");
    if (!initEventObject()) {
        return false;
    }
    m_pBase = engine::Sprite::createWithSpriteFrameName(kBaseFrame);
    m_pCover = engine::Sprite::createWithSpriteFrameName(kCoverFrame);
    if (m_pBase == nullptr || m_pCover == nullptr) {
        return false;
    }
    m_pBase->setAnchorPoint(kBaseAnchor);
    addChild(m_pBase);
    m_pCover->setPosition(kCoverPosition);
    addChild(m_pCover);
    m_pDetectMark->setPosition(kMarkPosition);
    m_pDetectDirection->setPosition(kArrowPosition);
    m_pDetectDirection->setRotation(kArrowRotation);
    setPosition(point);
    return true;
}

void CGarbage::scheAction(float delay, float duration) {
    scheduleOnce(schedule_selector(CGarbage::_scheGarbageShock), delay);
    scheduleOnce(schedule_selector(CGarbage::_scheGarbageOpen), delay + duration);
}

void CGarbage::_scheGarbageShock(float /*dt*/) {
    setState(kStateShock);
}

void CGarbage::_scheGarbageOpen(float /*dt*/) {
    setState(kStateOpen);
}

void CGarbage::setState(unsigned state) {
    if (state == kStateShock) {
        _shock();
    } else if (state == kStateOpen) {
        _open();
    }
}

void CGarbage::_shock() {
    playWarning(kArrowStep);
    m_pCover->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::RotateTo::create(kShakeTime, kShakeAngle), engine::RotateTo::create(kShakeTime, -kShakeAngle))));
}

void CGarbage::_open() {
    m_pCover->stopAllActions();
    const bool toLeft = gameRandom().lrand48() % 2 == 0;
    _flyCover(toLeft);
    runAction(engine::Sequence::create(engine::DelayTime::create(kRemoveAfter), engine::RemoveSelf::create()));
}

void CGarbage::_flyCover(bool toLeft) {
    const float side = toLeft ? -1.0f : 1.0f;
    m_pCover->setAnchorPoint(toLeft ? kLeftPivot : kRightPivot);
    _shiftCover(side);
    const float offset = side * kFlightOffset;
    const engine::BezierConfig curve{engine::Point(0.0f, 0.0f), engine::Point(offset, kFlightRise),
                                     engine::Point(offset, kFlightDrop)};
    engine::FiniteTimeAction* turn = engine::RotateBy::create(kFlightTurnTime, side * kFlightTurn);
    engine::FiniteTimeAction* flight = engine::EaseSineIn::create(engine::BezierBy::create(kFlightTime, curve));
    if (!toLeft) {
        m_pCover->runAction(engine::Sequence::create(turn, flight));
        return;
    }
    engine::CallFunc* reanchor = engine::CallFunc::create(this, callfunc_selector(CGarbage::_recordLidInfo));
    m_pCover->runAction(engine::Sequence::create(turn, flight, settleAction(reanchor)));
}

void CGarbage::_recordLidInfo() {
    m_pCover->setAnchorPoint(kSettlePivot);
    _shiftCover(1.0f);
}

void CGarbage::_shiftCover(float direction) {
    const float width = m_pCover->getBoundingBox().size.width;
    m_pCover->setPositionX(m_pCover->getPositionX() + direction * kPivotShare * width);
}
