#pragma once

#include "data/st_Happen_Event.h"
#include "engine/Layer.h"

#include <cstdint>
#include <vector>

// The timed stage events (garbage cans, water pipes): the fight clock hands it
// every counted second and it fires the events whose time has come. Made hidden
// during the loading; start() shows its own, empty layer.
class CEventMg : public engine::Layer {
public:
    // A new manager for the stage's events, autoreleased; null on failure.
    static CEventMg* create(const std::vector<st_Happen_Event>& events);

    // Copies the events.
    virtual bool init(const std::vector<st_Happen_Event>& events);

    // The fight begins.
    void start();
    // A counted fight second: fires the events due by then.
    void updatePlayEvent(unsigned second);

    // The stage's events, in ascending order of time.
    std::vector<st_Happen_Event> m_vHappenEvents;
    // The first event not yet fired.
    std::uint32_t m_iEventIndex = 0;

protected:
    CEventMg() = default;

private:
    using engine::Layer::init;
};
