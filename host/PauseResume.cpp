/*
 * Compares the pause popup before and after a line's touches and queues a tap on Resume only if it
 * went from closed to open. beforeTouches() has to run first: without it m_closedBefore stays
 * false and nothing is queued. A popup that was already open is left alone.
 */
#include "host/PauseResume.h"

#include "battle/CGameCore.h"
#include "battle/ui/CPauseUI.h"
#include "engine/TouchDispatcher.h"
#include "widgets/CKXButton.h"

namespace {

// Null stands alike for no battle, no popup and a hidden popup.
const CPauseUI* openPopup() {
    const CGameCore* core = CGameCore::running();
    const CPauseUI* popup = core != nullptr ? core->m_pPauseUI : nullptr;
    return popup != nullptr && popup->isVisible() ? popup : nullptr;
}

}  // namespace

bool PauseResume::isOpen() {
    return openPopup() != nullptr;
}

void PauseResume::beforeTouches() {
    m_closedBefore = !isOpen();
}

bool PauseResume::resumeIfOpened() {
    const CPauseUI* popup = openPopup();
    if (!m_closedBefore || popup == nullptr || popup->m_pResumeBtn == nullptr) {
        return false;
    }
    const CKXButton* resume = popup->m_pResumeBtn;
    const engine::Point at = resume->getParent()->convertToWorldSpace(resume->getPosition());
    engine::TouchDispatcher* touches = engine::TouchDispatcher::getInstance();
    touches->queueTouch(engine::TouchPhase::Began, 0, at);
    touches->queueTouch(engine::TouchPhase::Ended, 0, at);
    return true;
}
