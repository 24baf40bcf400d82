#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Blinks a node n times: visible when fmod(t, 1/n) > 1/(2n). The visibility
// it had at the start comes back at the end or when stopped.
class Blink : public ActionInterval {
public:
    // n blinks over d seconds, autoreleased.
    static Blink* create(float d, int blinks);

    Blink* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

protected:
    Blink() = default;

private:
    int m_blinks = 1;
    bool m_originalVisible = true;
};

}  // namespace engine
