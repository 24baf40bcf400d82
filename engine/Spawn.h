#pragma once

#include <vector>

#include "engine/ActionInterval.h"

namespace engine {

// Runs actions together; it lasts as long as the longest one.
class Spawn : public ActionInterval {
public:
    // A group of the actions; null (and logged) if one is null or endless.
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions);
    template <class... A>
    static Spawn* create(A*... actions) {
        return create(std::vector<FiniteTimeAction*>{actions...});
    }
    ~Spawn() override;

    Spawn* clone() const override;
    Spawn* reverse() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Spawn() = default;
    bool initWithActions(const std::vector<FiniteTimeAction*>& actions);

private:
    std::vector<FiniteTimeAction*> m_actions;
    std::vector<bool> m_done;
};

}  // namespace engine
