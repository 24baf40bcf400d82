#pragma once

#include "engine/Ref.h"

namespace engine {

class Node;

// Something that changes a node over time. The action manager calls
// startWithTarget when the action is run, step every frame until isDone, then stop.
class Action : public Ref {
public:
    // The tag of an action that has none.
    static constexpr int kInvalidTag = -1;

    // A fresh copy that can run on its own.
    virtual Action* clone() const = 0;
    // The reversed action, or null for actions that have no reverse.
    virtual Action* reverse() const;

    // Binds the action to the node and captures its start values.
    virtual void startWithTarget(Node* target);
    // Ends the action; it no longer touches its target.
    virtual void stop();
    // Advances by dt seconds.
    virtual void step(float dt) = 0;
    // Applies progress t in [0, 1].
    virtual void update(float t);
    // Whether the action has finished.
    virtual bool isDone() const;
    // Whether the action never finishes on its own.
    virtual bool isInfinite() const { return false; }

    // The node the action currently acts on, or null after stop.
    Node* getTarget() const { return m_target; }
    // The node the action was last started on.
    Node* getOriginalTarget() const { return m_originalTarget; }
    void setTag(int tag) { m_tag = tag; }
    int getTag() const { return m_tag; }

    // Whether the action manager is running this action.
    bool isRunning() const { return m_managed; }

protected:
    Action() = default;

    Node* m_target = nullptr;
    Node* m_originalTarget = nullptr;

private:
    friend class ActionManager;

    int m_tag = kInvalidTag;
    bool m_managed = false;
};

}  // namespace engine
