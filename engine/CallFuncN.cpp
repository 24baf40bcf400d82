/*
 * Calls a stored member function with the node the action runs on, leaving the reference on the
 * call target to CallFunc.
 */
#include "engine/CallFuncN.h"

#include "engine/Node.h"

namespace engine {

CallFuncN* CallFuncN::create(Ref* target, SEL_CallFuncN selector) {
    auto* action = new CallFuncN();
    action->setCallTarget(target);
    action->m_selectorN = selector;
    action->autorelease();
    return action;
}

CallFuncN* CallFuncN::clone() const {
    return CallFuncN::create(m_callTarget, m_selectorN);
}

void CallFuncN::update(float /*t*/) {
    if (m_callTarget == nullptr || m_selectorN == nullptr) {
        return;
    }
    Ref* target = m_callTarget;
    // The callback may release this action, so the local pointer carries its own reference.
    target->retain();
    (target->*m_selectorN)(m_target);
    target->release();
}

}  // namespace engine
