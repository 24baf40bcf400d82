/*
 * Calls a stored member function from update and holds a reference on its target until the action
 * is destroyed.
 */
#include "engine/CallFunc.h"

namespace engine {

CallFunc* CallFunc::create(Ref* target, SEL_CallFunc selector) {
    auto* action = new CallFunc();
    action->setCallTarget(target);
    action->m_selector = selector;
    action->autorelease();
    return action;
}

CallFunc::~CallFunc() {
    setCallTarget(nullptr);
}

void CallFunc::setCallTarget(Ref* target) {
    if (target != nullptr) {
        // Retained before the old target is released, so setting the same object again cannot
        // destroy it in between.
        target->retain();
    }
    if (m_callTarget != nullptr) {
        m_callTarget->release();
    }
    m_callTarget = target;
}

CallFunc* CallFunc::clone() const {
    return CallFunc::create(m_callTarget, m_selector);
}

void CallFunc::update(float /*t*/) {
    if (m_callTarget == nullptr || m_selector == nullptr) {
        return;
    }
    Ref* target = m_callTarget;
    // Keeps the target alive if the callback drops this action's reference.
    target->retain();
    (target->*m_selector)();
    target->release();
}

}  // namespace engine
