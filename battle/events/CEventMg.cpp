/*
 * Turns a time-ordered event list into objects on the running battle layer. init copies the
 * stage's list or lets the endless layout replace it; updatePlayEvent then moves the cursor along
 * with the fight clock and hands each due event to _createHappenEvent, which picks the class by
 * the event's type. The objects become children of the battle layer, so hiding this layer does not
 * hide them.
 */
#include "battle/events/CEventMg.h"

#include "battle/BattleData.h"
#include "battle/CGameCore.h"
#include "battle/events/CGarbage.h"
#include "battle/events/CPowderMg.h"
#include "battle/events/CWaterPipe.h"
#include "data/CStaticDB.h"
#include "data/st_Endless_Fly_DB.h"
#include "engine/Create.h"
#include "engine/Log.h"
#include "frame/CGameManager.h"
#include "profile/CPlayer.h"
#include "widgets/KXCommon.h"

namespace {

constexpr unsigned kTypeGarbage = 0;
constexpr unsigned kTypeWaterPipe = 2;

// On the battle layer: the cans and pipes under the flies (z 16), the clouds
// above them and the pet spiders (z 17).
constexpr int kZGarbage = 1;
constexpr int kZWaterPipe = 2;
constexpr int kZPowder = 21;

// Adds the event object to the battle layer, then starts its timeline (its
// timers count from entering) and scales it.
template <class T>
void placeEventObject(CGameCore* core, T* object, int z, const st_Happen_Event& event) {
    if (object == nullptr) {
        return;
    }
    core->addChild(object, z);
    object->scheAction(event.delay, event.duration);
    // The scale applies to the whole layer, so the warning mark and arrow are scaled along with
    // the can or pipe.
    object->setScale(event.event.scale);
}

}  // namespace

CEventMg* CEventMg::create(const std::vector<st_Happen_Event>& events) {
    return engine::create(new CEventMg(), events);
}

bool CEventMg::init(const std::vector<st_Happen_Event>& events) {
    engine::log("CEventMg::init");
    if (!engine::Layer::init()) {
        return false;
    }
    m_vHappenEvents = events;
    m_iEventIndex = 0;
    CPowderMg* maker = CPowderMg::create();
    if (maker == nullptr) {
        return false;
    }
    // With no battle layer running, the maker gets no parent and m_pPowderMg stays null, yet init
    // still succeeds.
    if (CGameCore* core = CGameCore::running()) {
        core->addChild(maker, kZPowder);
        m_pPowderMg = maker;
    }
    if (CGameManager::Instance()->m_bOpenEndless) {
        readEndlessEvent();
    }
    return true;
}

void CEventMg::start() {
    setVisible(true);
}

void CEventMg::updatePlayEvent(unsigned second) {
    // For event times 3, 3.5 and 7, second 4 fires the first two in one call and leaves the cursor
    // at 2. A skipped second is made up by the next call.
    while (m_iEventIndex < m_vHappenEvents.size() &&
           m_vHappenEvents[m_iEventIndex].time <= static_cast<float>(second)) {
        // The cursor moves on before the object is made, so an event whose creation fails is not
        // tried again.
        const std::uint32_t index = m_iEventIndex++;
        _createHappenEvent(m_vHappenEvents[index]);
    }
}

void CEventMg::readEndlessEvent() {
    const CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return;
    }
    st_Endless_Fly_DB layout;
    GetStaticDB()->readEndlessFlyDB(core->m_iEndlessLayout, CPlayer::Instance()->getEndlessCount(), layout);
    m_vHappenEvents = layout.events;
    m_iEventIndex = 0;
}

void CEventMg::_createHappenEvent(const st_Happen_Event& event) {
    CGameCore* core = CGameCore::running();
    if (core == nullptr) {
        return;
    }
    // Types other than 0 and 2 create nothing, though the cursor has passed them.
    if (event.event.type == kTypeGarbage) {
        const engine::Point point = GetAppearPosition(event.event.appear);
        placeEventObject(core, CGarbage::create(point), kZGarbage, event);
    } else if (event.event.type == kTypeWaterPipe) {
        const engine::Point target = GetAppearPosition(event.event.appear);
        placeEventObject(core, CWaterPipe::create(target, event.event.kind), kZWaterPipe, event);
    }
}
