#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an action again and again; the surplus of a round carries into the
// next. An instant action runs three times per step, the rest skipped once a
// run stops the repeat or cleans up its node.
class RepeatForever : public ActionInterval {
public:
    // Endless rounds of the action; null (and logged) if it is null or endless itself.
    static RepeatForever* create(FiniteTimeAction* action);
    ~RepeatForever() override;

    RepeatForever* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    bool isInfinite() const override { return true; }

    // The repeated action.
    FiniteTimeAction* getInnerAction() const { return m_inner; }

protected:
    RepeatForever() = default;
    bool initWithAction(FiniteTimeAction* action);

private:
    void stepInstant(float dt);
    void stepInterval(float dt);

    FiniteTimeAction* m_inner = nullptr;
};

}  // namespace engine
