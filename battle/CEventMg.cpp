/*
 * Holds its own copy of the stage's events, so the caller's list may change after create; start
 * only makes the layer visible.
 */
#include "battle/CEventMg.h"

#include "engine/Create.h"
#include "engine/Log.h"

CEventMg* CEventMg::create(const std::vector<st_Happen_Event>& events) {
    return engine::create(new CEventMg(), events);
}

bool CEventMg::init(const std::vector<st_Happen_Event>& events) {
    engine::log("CEventMg::init");
    if (!engine::Layer::init()) {
        return false;
    }
    m_vHappenEvents = events;
    return true;
}

void CEventMg::start() {
    setVisible(true);
}

void CEventMg::updatePlayEvent(unsigned /*second*/) {}
