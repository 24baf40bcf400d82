#pragma once

#include "engine/ActionInstant.h"
#include "engine/Selectors.h"

namespace engine {

// Calls a member function of a target object (retained by the action).
class CallFunc : public ActionInstant {
public:
    // A call of target->selector(), autoreleased.
    static CallFunc* create(Ref* target, SEL_CallFunc selector);
    ~CallFunc() override;

    CallFunc* clone() const override;
    void update(float t) override;

    // The object called.
    Ref* getTargetCallback() const { return m_callTarget; }

protected:
    CallFunc() = default;
    // Retains the object to call (and releases the previous one).
    void setCallTarget(Ref* target);

    Ref* m_callTarget = nullptr;

private:
    SEL_CallFunc m_selector = nullptr;
};

}  // namespace engine
