/*
 * Clears the target's visible flag on update, whatever the progress, and does nothing without a
 * target.
 */
#include "engine/Hide.h"

#include "engine/Node.h"

namespace engine {

Hide* Hide::create() {
    auto* action = new Hide();
    action->autorelease();
    return action;
}

Hide* Hide::clone() const {
    return Hide::create();
}

void Hide::update(float /*t*/) {
    if (m_target != nullptr) {
        m_target->setVisible(false);
    }
}

}  // namespace engine
