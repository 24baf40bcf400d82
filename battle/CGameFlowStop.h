#pragma once

#include "battle/GameFlowSubscription.h"

// The base of the battle nodes that stop with the game flow, made of the engine
// node class Base (a layer, a sprite). While the node is in the scene it follows
// the game-flow messages: 1 pauses and 2 resumes it, 3 freezes and 4 thaws it,
// and it runs only while neither holds, so a message 2 or 4 does not wake it
// while the other stop still holds. Stopping holds only the node's own update
// and actions; its children's actions run on.
template <class Base>
class CGameFlowStop : public Base {
public:
    // Subscribes to the game-flow messages 1 to 4.
    void onEnter() override {
        Base::onEnter();
        subscribeGameFlow(this);
    }
    // Removes the subscriptions.
    void onExit() override {
        unsubscribeGameFlow(this);
        Base::onExit();
    }

    // Game-flow messages 1 and 2: pause and resume.
    virtual void OnGameMsgPause(unsigned /*value*/) {
        m_bPause = true;
        _applyStop();
    }
    virtual void OnGameMsgResume(unsigned /*value*/) {
        m_bPause = false;
        _applyStop();
    }
    // Game-flow messages 3 and 4: freeze and thaw.
    virtual void OnGameMsgTimeStopEnabled(unsigned /*value*/) {
        m_bFrozen = true;
        _applyStop();
    }
    virtual void OnGameMsgTimeStopDisabled(unsigned /*value*/) {
        m_bFrozen = false;
        _applyStop();
    }

    // Paused by message 1 until message 2; frozen by message 3 until message 4.
    bool m_bPause = false;
    bool m_bFrozen = false;

protected:
    CGameFlowStop() = default;

private:
    // Pauses or resumes the node's own update and actions for the two flags.
    void _applyStop() {
        if (m_bPause || m_bFrozen) {
            this->pauseSchedulerAndActions();
        } else {
            this->resumeSchedulerAndActions();
        }
    }
};
