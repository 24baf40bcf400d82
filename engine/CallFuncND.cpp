/*
 * Hands the node and a raw data pointer to a stored member function. A clone shares the pointer,
 * so the data must outlive each copy that may still run.
 */
#include "engine/CallFuncND.h"

#include "engine/Node.h"

namespace engine {

CallFuncND* CallFuncND::create(Ref* target, SEL_CallFuncND selector, void* data) {
    auto* action = new CallFuncND();
    action->setCallTarget(target);
    action->m_selectorND = selector;
    action->m_data = data;
    action->autorelease();
    return action;
}

CallFuncND* CallFuncND::clone() const {
    return CallFuncND::create(m_callTarget, m_selectorND, m_data);
}

void CallFuncND::update(float /*t*/) {
    if (m_callTarget == nullptr || m_selectorND == nullptr) {
        return;
    }
    Ref* target = m_callTarget;
    // Holds the target through the call, even if this action goes.
    target->retain();
    (target->*m_selectorND)(m_target, m_data);
    target->release();
}

}  // namespace engine
