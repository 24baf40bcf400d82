#pragma once

#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

// Runs actions one after another; time carries within a step, so every child
// reached in a step starts, every child passed ends at t = 1, and instants run
// once, in order.
class Sequence : public ActionInterval {
public:
    // A sequence of the actions; null (and logged) if one is null or endless.
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Sequence* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Sequence() override;

    Sequence* clone() const override;
    Sequence* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Sequence() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    enum class ChildState { Waiting, Running, Done };

    std::vector<FiniteTimeAction*> m_actions;
    std::vector<double> m_starts;
    std::vector<ChildState> m_states;
};

}  // namespace engine
