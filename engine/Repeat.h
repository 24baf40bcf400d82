#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an action n times; the surplus of a round carries into the next, and an
// instant action runs n times at once.
class Repeat : public ActionInterval {
public:
    // n rounds of the action; null (and logged) if it is null or endless.
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    ~Repeat() override;

    Repeat* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The repeated action.
    FiniteTimeAction* getInnerAction() const { return m_inner; }

protected:
    Repeat() = default;
    bool initWithAction(FiniteTimeAction* action, unsigned times);

private:
    FiniteTimeAction* m_inner = nullptr;
    unsigned m_times = 0;
    unsigned m_rounds = 0;
    bool m_innerRunning = false;
};

}  // namespace engine
