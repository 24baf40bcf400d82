/*
 * Supplies the default action behaviour: starting and stopping bind and unbind the target, and
 * isDone reports true unless overridden.
 */
#include "engine/Action.h"

namespace engine {

Action* Action::reverse() const {
    return nullptr;
}

void Action::startWithTarget(Node* target) {
    m_target = target;
    m_originalTarget = target;
}

void Action::stop() {
    m_target = nullptr;
}

void Action::update(float /*t*/) {}

bool Action::isDone() const {
    return true;
}

}  // namespace engine
