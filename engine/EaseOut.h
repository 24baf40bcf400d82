#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Eases out with t^(1/rate); a rate of 0.1 gives t^10.
class EaseOut : public ActionEase {
public:
    // Eases the action; null (and logged) if it is null or endless.
    static EaseOut* create(ActionInterval* action, float rate);

    EaseOut* clone() const override;
    float ease(float t) const override;
    // The rate.
    float getRate() const { return m_rate; }

protected:
    EaseOut() = default;

private:
    float m_rate = 1.0f;
};

}  // namespace engine
