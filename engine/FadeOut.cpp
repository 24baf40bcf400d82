/*
 * Lowers a target's opacity from progress alone, ignoring the opacity it had before.
 */
#include "engine/FadeOut.h"

#include "engine/Create.h"
#include "engine/Node.h"

namespace engine {

FadeOut* FadeOut::create(float d) {
    return engine::createWith(new FadeOut(), &FadeOut::initWithDuration, d);
}

FadeOut* FadeOut::clone() const {
    return FadeOut::create(m_duration);
}

void FadeOut::update(float t) {
    if (m_target != nullptr) {
        // The cast drops the fraction: t = 0.25 gives 191, not 191.25.
        m_target->setOpacity(static_cast<std::uint8_t>(255.0f * (1.0f - t)));
    }
}

}  // namespace engine
