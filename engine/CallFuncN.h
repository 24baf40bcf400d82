#pragma once

#include "engine/CallFunc.h"

namespace engine {

// Calls a member function of a target object with the node the action runs on.
class CallFuncN : public CallFunc {
public:
    // A call of target->selector(node), autoreleased.
    static CallFuncN* create(Ref* target, SEL_CallFuncN selector);

    CallFuncN* clone() const override;
    void update(float t) override;

protected:
    CallFuncN() = default;

private:
    SEL_CallFuncN m_selectorN = nullptr;
};

}  // namespace engine
