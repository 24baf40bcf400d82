#pragma once

#include "engine/Geometry.h"
#include "engine/TouchDispatcher.h"
#include "engine/testing/HostGameCommand.h"
#include "host/PauseResume.h"

#include <cstdint>
#include <string>
#include <vector>

// The base of the script lines that touch the running battle where it shows
// something (an icon, a fly, the tutorial's finger). Before each frame the line
// looks for its target: once found, it queues the touches of its plan, one
// frame's worth before each frame, and is played when they are all stepped. Until
// then it steps frames waiting, at most its cap; at the cap it reports
// "host: NAME: REASON" and the script goes on. A battle that is decided ends the
// line at once and silently, so lines after the outcome cost no frame. Touches
// that opened the battle's pause popup (a target under the pause button) are
// followed by a tap on its Resume, one frame more (see PauseResume).
class BattleTouchLine : public engine::testing::HostGameCommand {
public:
    bool nextFrame(std::ostream& out) final;

protected:
    // One touch of a plan.
    struct Touch {
        engine::TouchPhase phase;
        engine::Point at;
    };
    // The touches queued before one frame.
    using Frame = std::vector<Touch>;

    // The line named as in its reports ("tap fly"), waiting at most the seconds.
    BattleTouchLine(std::string name, double capSeconds);

    // The plan of touches, in design space, when the target shows now; empty
    // while there is none.
    virtual std::vector<Frame> _plan() const = 0;
    // Why the line gave up at its cap.
    virtual std::string _giveUpReason() const = 0;

    // A press and a release at the point, in one frame.
    static std::vector<Frame> _tapAt(const engine::Point& at);
    // A press at from, then moves in equal steps a frame apart, the release with
    // the last move at to.
    static std::vector<Frame> _dragAlong(const engine::Point& from, const engine::Point& to, int moves);

private:
    std::string m_name;
    std::int64_t m_capFrames;
    std::int64_t m_waited = 0;
    std::vector<Frame> m_frames;
    std::size_t m_next = 0;
    PauseResume m_pause;
    bool m_resumed = false;
};
