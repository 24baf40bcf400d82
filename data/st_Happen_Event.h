#pragma once

#include "data/st_Event_Info.h"

// One timed event of a stage. A default event fires at 0 with no delay or
// duration and the default event part.
struct st_Happen_Event {
    // Fight second at which the event fires.
    float time = 0.0f;
    // Seconds after firing until the object acts.
    float delay = 0.0f;
    // Seconds the object acts.
    float duration = 0.0f;
    st_Event_Info event;

    st_Happen_Event() = default;
    // An event with all its values.
    st_Happen_Event(float eventTime, float eventDelay, float eventDuration, const st_Event_Info& eventInfo)
        : time(eventTime), delay(eventDelay), duration(eventDuration), event(eventInfo) {}

    bool operator==(const st_Happen_Event&) const = default;
};
