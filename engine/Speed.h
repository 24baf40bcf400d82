#pragma once

#include "engine/Action.h"

namespace engine {

class ActionInterval;

// Runs an action faster or slower: it steps with dt·rate.
class Speed : public Action {
public:
    // The action at the rate; null (and logged) without an action.
    static Speed* create(ActionInterval* action, float rate);
    ~Speed() override;

    Speed* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void step(float dt) override;
    bool isDone() const override;
    bool isInfinite() const override;

    float getSpeed() const { return m_rate; }
    void setSpeed(float rate) { m_rate = rate; }
    // The action run.
    ActionInterval* getInnerAction() const { return m_inner; }

protected:
    Speed() = default;

private:
    ActionInterval* m_inner = nullptr;
    float m_rate = 1.0f;
};

}  // namespace engine
