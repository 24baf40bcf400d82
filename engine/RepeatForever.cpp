/*
 * Drives an inner action by stepping it directly and restarting it when it is done, while the
 * repeat itself never reports done. step() chooses the path by the inner duration: stepInstant()
 * for zero length, stepInterval() for the rest. Both look at m_target after running the inner
 * action, because that run can clear it and no new round may start then.
 */
#include "engine/RepeatForever.h"

#include <algorithm>

#include "engine/Create.h"
#include "engine/Log.h"

namespace engine {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return engine::createWith(new RepeatForever(), &RepeatForever::initWithAction, action);
}

bool RepeatForever::initWithAction(FiniteTimeAction* action) {
    if (action == nullptr || action->isInfinite()) {
        logText("[engine] RepeatForever: a null or endless action was refused");
        return false;
    }
    action->retain();
    m_inner = action;
    ActionInterval::initWithDuration(action->getDuration());
    return true;
}

RepeatForever::~RepeatForever() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

RepeatForever* RepeatForever::clone() const {
    return RepeatForever::create(m_inner->clone());
}

void RepeatForever::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void RepeatForever::stop() {
    // The target is tested before the base class stops; without a target the inner action is left
    // alone.
    if (m_target != nullptr) {
        m_inner->stop();
    }
    ActionInterval::stop();
}

void RepeatForever::step(float dt) {
    if (m_inner->getDuration() <= 0.0f) {
        stepInstant(dt);
        return;
    }
    stepInterval(dt);
}

void RepeatForever::stepInstant(float dt) {
    // A round of zero length ends as soon as it starts, so a step runs the
    // round, restarts it, runs it at zero time and runs it with the surplus.
    for (int run = 0; run < 3; ++run) {
        if (run > 0 || m_inner->isDone()) {
            m_inner->startWithTarget(m_target);
        }
        m_inner->step(run == 0 ? dt : 0.0f);
        if (m_target == nullptr) {
            return;
        }
    }
}

void RepeatForever::stepInterval(float dt) {
    m_inner->step(dt);
    if (m_target == nullptr || !m_inner->isDone()) {
        return;
    }
    auto* interval = dynamic_cast<ActionInterval*>(m_inner);
    // With rounds of 0.5 s and 0.6 s elapsed, the next round starts with 0.1 s. An inner action
    // that is not an ActionInterval carries nothing over. One call restarts at most once, even
    // when the surplus is longer than a round.
    const double surplus = interval != nullptr ? interval->getElapsedExact() - m_inner->getDuration() : 0.0;
    m_inner->startWithTarget(m_target);
    m_inner->step(static_cast<float>(std::max(0.0, surplus)));
}

}  // namespace engine
