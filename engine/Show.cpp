/*
 * An instant action that makes its target visible on update, whatever t is; without a target it
 * does nothing.
 */
#include "engine/Show.h"

#include "engine/Node.h"

namespace engine {

Show* Show::create() {
    auto* action = new Show();
    action->autorelease();
    return action;
}

Show* Show::clone() const {
    return Show::create();
}

void Show::update(float /*t*/) {
    if (m_target != nullptr) {
        m_target->setVisible(true);
    }
}

}  // namespace engine
