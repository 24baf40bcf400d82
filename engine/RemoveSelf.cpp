/*
 * Detaches the target node from its parent when the action is updated; the progress value is
 * ignored, and without a target nothing happens.
 */
#include "engine/RemoveSelf.h"

#include "engine/Node.h"

namespace engine {

RemoveSelf* RemoveSelf::create(bool cleanup) {
    auto* action = new RemoveSelf();
    action->m_cleanup = cleanup;
    action->autorelease();
    return action;
}

RemoveSelf* RemoveSelf::clone() const {
    return RemoveSelf::create(m_cleanup);
}

void RemoveSelf::update(float /*t*/) {
    if (m_target != nullptr) {
        m_target->removeFromParentAndCleanup(m_cleanup);
    }
}

}  // namespace engine
