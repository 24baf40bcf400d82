/*
 * Slides a pipe in a straight line from a field edge to its target and later back, then removes
 * it. init fixes the start point and the rotations from the edge, scheAction sets three timers,
 * and each timer passes its state to setState, which plays the warning or moves the whole layer.
 * Both trips run between m_ptStart and m_ptTarget, but each draws its own speed, so they can take
 * different times.
 */
#include "battle/events/CWaterPipe.h"

#include "base/GameRandom.h"
#include "battle/BattleField.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/RemoveSelf.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"

namespace {

constexpr const char* kPipeFrame = "WaterPipe.png";

constexpr unsigned kStateWarning = 0;
constexpr unsigned kStateMoveIn = 1;
constexpr unsigned kStateMoveOut = 2;

// The pipe reaches from its mouth, the layer's position, toward its edge.
const engine::Point kPipeAnchor(0.0f, 0.5f);
// The arrow turns about a point outside itself, on the side of the pipe.
const engine::Point kArrowAnchor(-1.2f, 0.5f);
// The warning shows before the trip in.
constexpr float kWarningLead = 3.0f;
// The arrow's swing: 10 px along the pipe.
constexpr float kArrowSwing = 10.0f;
// Distance of the warning from the edge.
constexpr float kWarningInset = 80.0f;

// The speed factor is (85 + r) / 100 for r of 0 to 30.
constexpr long kSpeedSpread = 31;
// The factor therefore runs from 0.85 at r = 0 to 1.15 at r = 30.
constexpr float kSpeedBase = 85.0f;

constexpr unsigned kEdgeTop = 1;
constexpr unsigned kEdgeBottom = 2;
constexpr unsigned kEdgeLeft = 3;

}  // namespace

CWaterPipe* CWaterPipe::create(const engine::Point& target, unsigned edge) {
    return engine::create(new CWaterPipe(), target, edge);
}

bool CWaterPipe::init(const engine::Point& target, unsigned edge) {
    engine::log("[CWaterPipe::init]");
    if (!initEventObject()) {
        return false;
    }
    m_pPipe = engine::Sprite::createWithSpriteFrameName(kPipeFrame);
    if (m_pPipe == nullptr) {
        return false;
    }
    m_iEdge = edge;
    // Must be set before _initInfo, which works out the start point from it.
    m_ptTarget = target;
    m_pPipe->setAnchorPoint(kPipeAnchor);
    addChild(m_pPipe);
    _initInfo(edge);
    return true;
}

// The start shares one coordinate with the target, which keeps the trip at right angles to the
// edge. For the top edge and a target at (300, 200), the layer starts at (300, kFieldHeight) and
// the warning sits 80 below it. The rotation turns the pipe's body outward from its mouth, so it
// begins outside the field.
void CWaterPipe::_initInfo(unsigned edge) {
    const float x = m_ptTarget.x;
    const float y = m_ptTarget.y;
    if (edge == kEdgeTop) {
        _setInfo(270.0f, engine::Point(x, kFieldHeight), engine::Point(0.0f, -kWarningInset));
        return;
    }
    if (edge == kEdgeBottom) {
        _setInfo(90.0f, engine::Point(x, 0.0f), engine::Point(0.0f, kWarningInset));
        return;
    }
    if (edge == kEdgeLeft) {
        _setInfo(180.0f, engine::Point(0.0f, y), engine::Point(kWarningInset, 0.0f));
        return;
    }
    // Any edge value other than 1, 2 or 3 ends up here, as the right edge.
    _setInfo(0.0f, engine::Point(kFieldWidth, y), engine::Point(-kWarningInset, 0.0f));
}

void CWaterPipe::_setInfo(float rotation, const engine::Point& start, const engine::Point& offset) {
    m_pPipe->setRotation(rotation);
    m_pDetectMark->setPosition(offset);
    m_pDetectDirection->setRotation(rotation);
    m_pDetectDirection->setAnchorPoint(kArrowAnchor);
    m_pDetectDirection->setPosition(offset);
    setPosition(start);
    m_ptStart = start;
}

void CWaterPipe::scheAction(float delay, float duration) {
    // With a delay of 10 and a duration of 5, the warning starts at 7 s, the trip in at 10 s and
    // the trip out at 15 s. The 2.9 s warning just fits into the 3 s lead.
    scheduleOnce(schedule_selector(CWaterPipe::_schePrompt), delay - kWarningLead);
    scheduleOnce(schedule_selector(CWaterPipe::_scheMove), delay);
    scheduleOnce(schedule_selector(CWaterPipe::_scheDisappear), delay + duration);
}

void CWaterPipe::_schePrompt(float /*dt*/) {
    setState(kStateWarning);
}

void CWaterPipe::_scheMove(float /*dt*/) {
    setState(kStateMoveIn);
}

void CWaterPipe::_scheDisappear(float /*dt*/) {
    setState(kStateMoveOut);
}

float CWaterPipe::_travelTime() {
    const long r = gameRandom().lrand48() % kSpeedSpread;
    const float factor = (kSpeedBase + static_cast<float>(r)) / 100.0f;
    // For a distance of 400 and an m_fSpeed of 200, r = 15 gives a factor of 1 and a trip of 2 s.
    return m_ptStart.distance(m_ptTarget) / (m_fSpeed * factor);
}

void CWaterPipe::setState(unsigned state) {
    // Unknown states leave before the draw below and so do not advance the game's generator.
    if (state > kStateMoveOut) {
        return;
    }
    // Drawn for the warning too, where the time is not used; moving the draw into the branches
    // would shift the later numbers of the shared generator.
    const float travel = _travelTime();
    if (state == kStateWarning) {
        const float rotation = m_pDetectDirection->getRotation();
        // Exact comparison works here because _setInfo stores these same literals. Pipes from the
        // top or bottom swing the arrow up and down, the others sideways.
        const bool vertical = rotation == 270.0f || rotation == 90.0f;
        playWarning(vertical ? engine::Point(0.0f, kArrowSwing) : engine::Point(kArrowSwing, 0.0f));
    } else if (state == kStateMoveIn) {
        runAction(engine::MoveTo::create(travel, m_ptTarget));
    } else if (state == kStateMoveOut) {
        // The removal is the last step of the sequence, so the pipe is back at its edge before it
        // goes.
        runAction(engine::Sequence::create(engine::MoveTo::create(travel, m_ptStart), engine::RemoveSelf::create()));
    }
}
