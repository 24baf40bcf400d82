/*
 * Fades a node's colour from the one read in startWithTarget to the stored one, computing each
 * update from those two ends so that rounding does not build up.
 */
#include "engine/TintTo.h"

#include "engine/Node.h"

namespace engine {
namespace {

std::uint8_t channel(std::uint8_t from, std::uint8_t to, float t) {
    const float f = from;
    // Truncates: 0 to 255 at t = 0.5 gives 127.5, kept as 127. Float arithmetic lets a channel
    // fall too: 200 to 100 at 0.25 gives 175.
    return static_cast<std::uint8_t>(f + (static_cast<float>(to) - f) * t);
}

}  // namespace

TintTo* TintTo::create(float d, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    auto* action = new TintTo();
    action->initWithDuration(d);
    action->m_to = Color3B(r, g, b);
    action->autorelease();
    return action;
}

TintTo* TintTo::clone() const {
    return TintTo::create(m_duration, m_to.r, m_to.g, m_to.b);
}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    m_from = target->getColor();
}

void TintTo::update(float t) {
    if (m_target != nullptr) {
        m_target->setColor(
            Color3B(channel(m_from.r, m_to.r, t), channel(m_from.g, m_to.g, t), channel(m_from.b, m_to.b, t)));
    }
}

}  // namespace engine
