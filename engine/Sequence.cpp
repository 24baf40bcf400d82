/*
 * Splits one progress value, t, over a chain of child actions. Initialisation refuses bad
 * children, then retains the rest and stores when each one begins. On each update, t becomes
 * elapsed time, which is compared with those start times to start, advance or finish children in
 * order. A state per child keeps finished ones from running again, and startWithTarget() must come
 * before the first update.
 */
#include "engine/Sequence.h"

#include <algorithm>

#include "engine/Create.h"
#include "engine/Log.h"

namespace engine {

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return engine::createWith(new Sequence(), &Sequence::initWithActions, actions);
}

bool Sequence::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    // The whole list is checked before anything is retained, so a refusal leaves no child half
    // taken over.
    for (const FiniteTimeAction* child : actions) {
        if (child == nullptr) {
            logText("[engine] Sequence: a null action was refused");
            return false;
        }
        if (child->isInfinite()) {
            logText("[engine] Sequence: an endless action was refused");
            return false;
        }
    }
    // Start times are summed as doubles to limit rounding drift. Durations 1, 0 and 2 give starts
    // 0, 1 and 1 and a total of 3.
    double total = 0;
    for (FiniteTimeAction* child : actions) {
        child->retain();
        m_actions.push_back(child);
        m_starts.push_back(total);
        total += child->getDuration();
    }
    ActionInterval::initWithDuration(static_cast<float>(total));
    m_states.assign(m_actions.size(), ChildState::Waiting);
    return true;
}

Sequence::~Sequence() {
    for (FiniteTimeAction* child : m_actions) {
        child->release();
    }
}

Sequence* Sequence::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* child : m_actions) {
        copies.push_back(child->clone());
    }
    return Sequence::create(copies);
}

// Reverses each child and the order as well; one child without a reverse makes the whole result
// null.
Sequence* Sequence::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (auto it = m_actions.rbegin(); it != m_actions.rend(); ++it) {
        FiniteTimeAction* r = (*it)->reverse();
        if (r == nullptr) {
            return nullptr;
        }
        reversed.push_back(r);
    }
    return Sequence::create(reversed);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Back to Waiting, so the sequence can run again; children are started by update() when their
    // time comes.
    m_states.assign(m_actions.size(), ChildState::Waiting);
}

void Sequence::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        if (m_states[i] == ChildState::Running) {
            m_states[i] = ChildState::Done;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Sequence::update(float t) {
    const double now = std::clamp(static_cast<double>(t), 0.0, 1.0) * m_duration;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // A child's callback may stop this sequence (or clean up its node).
        if (m_target == nullptr) {
            return;
        }
        if (m_states[i] == ChildState::Done) {
            continue;
        }
        FiniteTimeAction* child = m_actions[i];
        const double start = m_starts[i];
        const double duration = child->getDuration();
        if (now < start - kEndTolerance && t < 1.0f) {
            return;
        }
        if (m_states[i] == ChildState::Waiting) {
            m_states[i] = ChildState::Running;
            child->startWithTarget(m_target);
        }
        // At t = 1 every remaining child is finished, whatever rounding did to its times. A child
        // of zero duration always counts as passed here, so the division below never sees zero.
        const bool passed = t >= 1.0f || now >= start + duration - kEndTolerance;
        if (!passed) {
            // With durations 1 and 2, t = 0.5 means 1.5 elapsed: the first child finishes and the
            // second gets (1.5 - 1) / 2 = 0.25.
            child->update(static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0)));
            return;
        }
        // Marked before the call, so a stop() made from the child's callback skips this child.
        m_states[i] = ChildState::Done;
        child->update(1.0f);
        if (m_target != nullptr) {
            child->stop();
        }
    }
}

}  // namespace engine
