/*
 * Finishes on the first step whatever its dt; starting again clears the flag for another run.
 */
#include "engine/ActionInstant.h"

namespace engine {

ActionInstant* ActionInstant::reverse() const {
    return nullptr;
}

void ActionInstant::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    m_done = false;
}

void ActionInstant::step(float /*dt*/) {
    m_done = true;
    update(1.0f);
}

}  // namespace engine
