#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Overshoots and settles like a spring of the period: 2^(−10t)·sin((t − p/4)·2π/p) + 1, exact at 0 and 1.
class EaseElasticOut : public ActionEase {
public:
    // Eases the action; null (and logged) if it is null or endless.
    static EaseElasticOut* create(ActionInterval* action, float period = 0.3f);

    EaseElasticOut* clone() const override;
    float ease(float t) const override;
    // The period.
    float getPeriod() const { return m_period; }

protected:
    EaseElasticOut() = default;

private:
    float m_period = 0.3f;
};

}  // namespace engine
