#pragma once

// What the tutorial overlay needs of the running battle: holding its action while
// a tutorial step is shown. The battle layer implements it.
class CActionStopTarget {
public:
    virtual ~CActionStopTarget() = default;

    // Holds (true) or releases (false) the battle's action.
    virtual void setActionStop(bool stop) = 0;
};
