#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Eases in with t^rate.
class EaseIn : public ActionEase {
public:
    // Eases the action; null (and logged) if it is null or endless.
    static EaseIn* create(ActionInterval* action, float rate);

    EaseIn* clone() const override;
    float ease(float t) const override;
    // The rate.
    float getRate() const { return m_rate; }

protected:
    EaseIn() = default;

private:
    float m_rate = 1.0f;
};

}  // namespace engine
