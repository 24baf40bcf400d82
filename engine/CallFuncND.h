#pragma once

#include "engine/CallFunc.h"

namespace engine {

// Calls a member function of a target object with the node and a data pointer.
class CallFuncND : public CallFunc {
public:
    // A call of target->selector(node, data), autoreleased; the data is not owned.
    static CallFuncND* create(Ref* target, SEL_CallFuncND selector, void* data);

    CallFuncND* clone() const override;
    void update(float t) override;

protected:
    CallFuncND() = default;

private:
    SEL_CallFuncND m_selectorND = nullptr;
    void* m_data = nullptr;
};

}  // namespace engine
