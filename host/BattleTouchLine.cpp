/*
 * Waits for a target, then feeds touches into the game one frame's worth at a time. While m_frames
 * is empty each nextFrame call asks _plan again; the first plan that is not empty is kept and
 * played to its end, so a target that moves later is not followed.
 */
#include "host/BattleTouchLine.h"

#include "engine/testing/HostTime.h"
#include "host/BattleSummary.h"

#include <ostream>
#include <utility>

BattleTouchLine::BattleTouchLine(std::string name, double capSeconds)
    : m_name(std::move(name)), m_capFrames(engine::testing::framesForSeconds(capSeconds)) {}

bool BattleTouchLine::nextFrame(std::ostream& out) {
    if (m_frames.empty()) {
        if (BattleSummary::isDecided()) {
            return false;
        }
        m_frames = _plan();
        m_pause.beforeTouches();
    }
    if (m_frames.empty()) {
        // Checked after the look, so a cap of 0 frames still gives the target one chance.
        if (m_waited >= m_capFrames) {
            out << "host: " << m_name << ": " << _giveUpReason() << "\n";
            return false;
        }
        ++m_waited;
        return true;
    }
    if (m_next == m_frames.size()) {
        // Once: a Resume that does not close the popup is not pressed again.
        return !std::exchange(m_resumed, true) && m_pause.resumeIfOpened();
    }
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    for (const Touch& touch : m_frames[m_next]) {
        touches->queueTouch(touch.phase, 0, touch.at);
    }
    ++m_next;
    return true;
}

std::vector<BattleTouchLine::Frame> BattleTouchLine::_tapAt(const engine::Point& at) {
    return {{{engine::TouchPhase::Began, at}, {engine::TouchPhase::Ended, at}}};
}

// With 4 moves the plan has 5 frames: the press, moves at 1/4, 1/2 and 3/4, then the last move
// together with the release.
std::vector<BattleTouchLine::Frame> BattleTouchLine::_dragAlong(const engine::Point& from, const engine::Point& to,
                                                                int moves) {
    std::vector<Frame> frames{{{engine::TouchPhase::Began, from}}};
    const engine::Point span = to - from;
    for (int i = 1; i <= moves; ++i) {
        const float part = static_cast<float>(i) / static_cast<float>(moves);
        // The last move takes the end point itself, free of rounding.
        const engine::Point at = i == moves ? to : from + span * part;
        frames.push_back({{engine::TouchPhase::Moved, at}});
    }
    frames.back().push_back({engine::TouchPhase::Ended, to});
    return frames;
}
