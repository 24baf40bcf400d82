/*
 * Maps the progress of one long interval onto consecutive rounds of a retained inner action.
 * update() completes the rounds that progress has passed, restarting the inner action between
 * them, then hands the leftover fraction to the current round. m_innerRunning tells whether a
 * round is open, so stop() does not stop an inner action that has already finished.
 */
#include "engine/Repeat.h"

#include <algorithm>

#include "engine/Create.h"
#include "engine/Log.h"

namespace engine {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return engine::createWith(new Repeat(), &Repeat::initWithAction, action, times);
}

bool Repeat::initWithAction(FiniteTimeAction* action, unsigned times) {
    if (action == nullptr || action->isInfinite()) {
        logText("[engine] Repeat: a null or endless action was refused");
        return false;
    }
    // The destructor gives this reference back; a refused action leaves m_inner null, which the
    // destructor allows for.
    action->retain();
    m_inner = action;
    m_times = times;
    ActionInterval::initWithDuration(action->getDuration() * static_cast<float>(times));
    return true;
}

Repeat::~Repeat() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

Repeat* Repeat::clone() const {
    return Repeat::create(m_inner->clone(), m_times);
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_rounds = 0;
    m_innerRunning = m_times > 0;
    if (m_innerRunning) {
        m_inner->startWithTarget(target);
    }
}

void Repeat::stop() {
    if (m_innerRunning) {
        m_innerRunning = false;
        m_inner->stop();
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    const double innerDuration = m_inner->getDuration();
    // With 4 times, t = 0.625 gives 2.5 rounds: two are completed and the third is updated at 0.5.
    const double rounds = t >= 1.0f ? m_times : std::clamp(static_cast<double>(t), 0.0, 1.0) * m_times;
    // Express the end tolerance in rounds; zero-length rounds all end at t = 1.
    const double tolerance = innerDuration > 0 ? kEndTolerance / innerDuration : 0.0;
    while (m_rounds < m_times && rounds >= m_rounds + 1 - tolerance) {
        m_inner->update(1.0f);
        // Running the inner action can clear the target, and a new round must not start without
        // one.
        if (m_target == nullptr) {
            return;
        }
        m_inner->stop();
        ++m_rounds;
        m_innerRunning = m_rounds < m_times;
        if (m_innerRunning) {
            m_inner->startWithTarget(m_target);
        }
    }
    if (m_innerRunning) {
        m_inner->update(static_cast<float>(std::clamp(rounds - m_rounds, 0.0, 1.0)));
    }
}

}  // namespace engine
