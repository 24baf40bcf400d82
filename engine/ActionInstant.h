#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action that does its work at once, in its first step (update(1)).
class ActionInstant : public FiniteTimeAction {
public:
    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override;

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return m_done; }

protected:
    ActionInstant() = default;

private:
    bool m_done = false;
};

}  // namespace engine
