#pragma once

#include "frame/CActionStopTarget.h"

namespace engine {
class Node;
}

// What the app's return to the foreground needs of the running battle: its pause
// popup and its two stop flags, which are posted again because the pause of the
// background may have left the battle's receivers out of step. The battle layer
// implements it.
class CBattleResumeTarget : public CActionStopTarget {
public:
    // Whether the battle's time stop is on.
    virtual bool isTimeStop() const = 0;
    // Whether the battle's action stop is on.
    virtual bool isActionStop() const = 0;
    // Switches the time stop; on posts the time-stop message.
    virtual void setTimeStop(bool stop) = 0;
    // The battle's pause popup, or null before the battle's loading made it.
    virtual engine::Node* getPauseUI() const = 0;
};
