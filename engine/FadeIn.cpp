#include "engine/FadeIn.h"

#include "engine/Node.h"

namespace engine {

FadeIn* FadeIn::create(float d) {
    auto* action = new FadeIn();
    action->initWithDuration(d);
    action->autorelease();
    return action;
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(m_duration);
}

void FadeIn::update(float t) {
    if (m_target != nullptr) {
        m_target->setOpacity(static_cast<std::uint8_t>(255.0f * t));
    }
}

}  // namespace engine
