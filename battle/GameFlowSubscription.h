#pragma once

#include "frame/CGameManager.h"
#include "frame/GameFlowEnums.h"

namespace engine {
class Node;
}

// Ties the node's four game-flow handlers, OnGameMsgPause, OnGameMsgResume,
// OnGameMsgTimeStopEnabled and OnGameMsgTimeStopDisabled, to the game-flow
// messages 1 to 4; a battle node calls it when it enters the scene.
template <class T>
void subscribeGameFlow(T* node) {
    CGameManager* manager = CGameManager::Instance();
    manager->registerMsgFunction<T>(E_GAME_MSG_PAUSE, node, &T::OnGameMsgPause);
    manager->registerMsgFunction<T>(E_GAME_MSG_RESUME, node, &T::OnGameMsgResume);
    manager->registerMsgFunction<T>(E_GAME_MSG_TIME_STOP_ON, node, &T::OnGameMsgTimeStopEnabled);
    manager->registerMsgFunction<T>(E_GAME_MSG_TIME_STOP_OFF, node, &T::OnGameMsgTimeStopDisabled);
}

// Removes the node's subscriptions to the messages 1 to 4 when it leaves the
// scene; nothing once the game manager is gone.
void unsubscribeGameFlow(engine::Node* node);
