/*
 * Raises a target's opacity from progress alone, ignoring the opacity it had before.
 */
#include "engine/FadeIn.h"

#include "engine/Create.h"
#include "engine/Node.h"

namespace engine {

FadeIn* FadeIn::create(float d) {
    return engine::createWith(new FadeIn(), &FadeIn::initWithDuration, d);
}

FadeIn* FadeIn::clone() const {
    return FadeIn::create(m_duration);
}

void FadeIn::update(float t) {
    if (m_target != nullptr) {
        // The cast drops the fraction: t = 0.5 gives 127.
        m_target->setOpacity(static_cast<std::uint8_t>(255.0f * t));
    }
}

}  // namespace engine
