/*
 * Remaps a wrapped action's progress along a cosine that starts flat.
 */
#include "engine/EaseSineIn.h"

#include "engine/Create.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseSineIn* EaseSineIn::create(ActionInterval* action) {
    return engine::createWith(new EaseSineIn(), &EaseSineIn::initWithAction, action);
}

EaseSineIn* EaseSineIn::clone() const {
    return EaseSineIn::create(m_inner->clone());
}

// Halfway through, the inner action has only reached about 0.29 of its progress.
float EaseSineIn::ease(float t) const {
    return 1.0f - std::cos(t * std::numbers::pi_v<float> / 2.0f);
}

}  // namespace engine
