#pragma once

#include "data/st_Happen_Event.h"
#include "engine/Layer.h"
#include "engine/Weak.h"

#include <cstdint>
#include <vector>

class CPowderMg;

// The timed stage events (garbage cans, water pipes). Made hidden during the
// battle's loading from the stage's event list; in the endless mode the list is
// the current layout's instead, and readEndlessEvent takes the next layout's
// after one is cleared. The fight clock hands it every counted second, and it
// fires, from its cursor, the events whose time has come: each event once, in
// the first second that reaches its time, events of one second in list order.
// The lists come in ascending order of time; the cursor stops at the first event
// still ahead. The event objects are children of the battle layer (cans at z 1,
// pipes at z 2, under the flies) and run their own timelines; the manager keeps
// no hold on them. Its init also puts the flour-cloud maker on the battle layer
// at z 21. start() shows its own, empty layer.
class CEventMg : public engine::Layer {
public:
    // A new manager for the stage's events, autoreleased; null on failure.
    static CEventMg* create(const std::vector<st_Happen_Event>& events);

    // Copies the events, adds the flour-cloud maker to the running battle layer
    // and, in the endless mode, reads the current layout's events.
    virtual bool init(const std::vector<st_Happen_Event>& events);

    // The fight begins.
    void start();
    // A counted fight second: fires the events due by then.
    void updatePlayEvent(unsigned second);
    // Endless mode: the events of the battle layer's current layout at the
    // profile's endless wave, fired from the first again. The list stays as it
    // is while no battle layer runs.
    void readEndlessEvent();

    // The stage's or layout's events, in ascending order of time.
    std::vector<st_Happen_Event> m_vHappenEvents;
    // The first event not yet fired.
    std::uint32_t m_iEventIndex = 0;
    // The flour-cloud maker, a child of the battle layer; null while none is on it.
    engine::Weak<CPowderMg> m_pPowderMg;

protected:
    CEventMg() = default;

private:
    using engine::Layer::init;

    // Puts the event's object on the battle layer and starts its timeline.
    void _createHappenEvent(const st_Happen_Event& event);
};
