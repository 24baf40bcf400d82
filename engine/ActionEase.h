#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Base of the eases: passes f(t) to the wrapped action, and exactly 1 at the end.
class ActionEase : public ActionInterval {
public:
    ~ActionEase() override;

    ActionEase* clone() const override = 0;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The eased value of the progress t.
    virtual float ease(float t) const = 0;
    // The wrapped action.
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    ActionEase() = default;
    // Wraps a finite action; false (and logged) if it is null or endless.
    bool initWithAction(ActionInterval* action);

    ActionInterval* m_inner = nullptr;
};

}  // namespace engine
