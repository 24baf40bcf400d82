/*
 * Forwards start, stop and eased progress to a retained inner action, whose own step is not called
 * here.
 */
#include "engine/ActionEase.h"

#include "engine/Log.h"

namespace engine {

ActionEase::~ActionEase() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

bool ActionEase::initWithAction(ActionInterval* action) {
    if (action == nullptr || action->isInfinite()) {
        logText("[engine] ease: a null or endless action was refused");
        return false;
    }
    action->retain();
    m_inner = action;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void ActionEase::stop() {
    // A null target means not started or already stopped, so the inner stop is not repeated.
    if (m_target != nullptr) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    // An ease that misses 1 at the end cannot leave the inner action short of its final state.
    m_inner->update(t >= 1.0f ? 1.0f : ease(t));
}

}  // namespace engine
