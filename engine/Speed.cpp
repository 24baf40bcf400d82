/*
 * Wraps an interval action and scales the time passed to it, while the inner action alone decides
 * when the run is done. The inner action is retained from create() to the destructor.
 */
#include "engine/Speed.h"

#include "engine/ActionInterval.h"
#include "engine/Log.h"

namespace engine {

Speed* Speed::create(ActionInterval* action, float rate) {
    if (action == nullptr) {
        logText("[engine] Speed: a null action was refused");
        return nullptr;
    }
    auto* speed = new Speed();
    action->retain();
    speed->m_inner = action;
    speed->m_rate = rate;
    speed->autorelease();
    return speed;
}

Speed::~Speed() {
    if (m_inner != nullptr) {
        m_inner->release();
    }
}

Speed* Speed::clone() const {
    return Speed::create(m_inner->clone(), m_rate);
}

void Speed::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    m_inner->startWithTarget(target);
}

void Speed::stop() {
    // The inner action is stopped only while this one has a target, and before the base class ends
    // the run.
    if (m_target != nullptr) {
        m_inner->stop();
    }
    Action::stop();
}

void Speed::step(float dt) {
    // At rate 2, a step of 0.1 advances the inner action by 0.2.
    m_inner->step(dt * m_rate);
}

bool Speed::isDone() const {
    return m_inner->isDone();
}

bool Speed::isInfinite() const {
    return m_inner->isInfinite();
}

}  // namespace engine
