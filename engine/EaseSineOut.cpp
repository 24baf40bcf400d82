/*
 * Remaps a wrapped action's progress along a sine that ends flat.
 */
#include "engine/EaseSineOut.h"

#include "engine/Create.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseSineOut* EaseSineOut::create(ActionInterval* action) {
    return engine::createWith(new EaseSineOut(), &EaseSineOut::initWithAction, action);
}

EaseSineOut* EaseSineOut::clone() const {
    return EaseSineOut::create(m_inner->clone());
}

// Halfway through, the inner action has already reached about 0.71 of its progress.
float EaseSineOut::ease(float t) const {
    return std::sin(t * std::numbers::pi_v<float> / 2.0f);
}

}  // namespace engine
