/*
 * Undoes the four registrations of subscribeGameFlow by message and node; both lists must name the
 * same messages, or a handler stays registered.
 */
#include "battle/GameFlowSubscription.h"

void unsubscribeGameFlow(engine::Node* node) {
    CGameManager* manager = CGameManager::existingInstance();
    if (manager == nullptr) {
        return;
    }
    manager->removeMsgFunction(E_GAME_MSG_PAUSE, node);
    manager->removeMsgFunction(E_GAME_MSG_RESUME, node);
    manager->removeMsgFunction(E_GAME_MSG_TIME_STOP_ON, node);
    manager->removeMsgFunction(E_GAME_MSG_TIME_STOP_OFF, node);
}
