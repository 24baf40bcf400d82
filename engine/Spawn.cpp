/*
 * Runs several child actions over the same stretch of time. Initialisation checks and retains them
 * and takes the longest duration as its own. Starting the group starts all children at once; each
 * update converts t to elapsed time and then to each child's own progress. A done flag per child
 * keeps shorter ones from being updated after their end.
 */
#include "engine/Spawn.h"

#include <algorithm>

#include "engine/Create.h"
#include "engine/Log.h"

namespace engine {

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return engine::createWith(new Spawn(), &Spawn::initWithActions, actions);
}

bool Spawn::initWithActions(const std::vector<FiniteTimeAction*>& actions) {
    // Checking comes first, so nothing has been retained when a list is refused.
    for (const FiniteTimeAction* child : actions) {
        if (child == nullptr) {
            logText("[engine] Spawn: a null action was refused");
            return false;
        }
        if (child->isInfinite()) {
            logText("[engine] Spawn: an endless action was refused");
            return false;
        }
    }
    float longest = 0.0f;
    for (FiniteTimeAction* child : actions) {
        child->retain();
        m_actions.push_back(child);
        longest = std::max(longest, child->getDuration());
    }
    ActionInterval::initWithDuration(longest);
    m_done.assign(m_actions.size(), false);
    return true;
}

Spawn::~Spawn() {
    for (FiniteTimeAction* child : m_actions) {
        child->release();
    }
}

Spawn* Spawn::clone() const {
    std::vector<FiniteTimeAction*> copies;
    for (const FiniteTimeAction* child : m_actions) {
        copies.push_back(child->clone());
    }
    return Spawn::create(copies);
}

// Children keep their order, since they run side by side; a single child without a reverse makes
// the result null.
Spawn* Spawn::reverse() const {
    std::vector<FiniteTimeAction*> reversed;
    for (const FiniteTimeAction* child : m_actions) {
        FiniteTimeAction* r = child->reverse();
        if (r == nullptr) {
            return nullptr;
        }
        reversed.push_back(r);
    }
    return Spawn::create(reversed);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_done.assign(m_actions.size(), false);
    for (FiniteTimeAction* child : m_actions) {
        child->startWithTarget(target);
    }
}

void Spawn::stop() {
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // Children that ended earlier were already stopped by update(), so only the others are
        // stopped here.
        if (!m_done[i]) {
            m_done[i] = true;
            m_actions[i]->stop();
        }
    }
    ActionInterval::stop();
}

void Spawn::update(float t) {
    const double now = std::clamp(static_cast<double>(t), 0.0, 1.0) * m_duration;
    for (std::size_t i = 0; i < m_actions.size(); ++i) {
        // A child's update may stop this group, which leaves no target to go on with.
        if (m_target == nullptr) {
            return;
        }
        if (m_done[i]) {
            continue;
        }
        FiniteTimeAction* child = m_actions[i];
        const double duration = child->getDuration();
        // With durations 1 and 4, t = 0.5 means 2 elapsed: the first child ends and the second
        // gets 2 / 4 = 0.5. At t = 1 all unfinished children end, regardless of rounding.
        if (t < 1.0f && now < duration - kEndTolerance) {
            child->update(static_cast<float>(now / duration));
            continue;
        }
        m_done[i] = true;
        child->update(1.0f);
        if (m_target != nullptr) {
            child->stop();
        }
    }
}

}  // namespace engine
