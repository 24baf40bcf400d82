/*
 * Supplies null as the reverse of actions that don't override it.
 */
#include "engine/FiniteTimeAction.h"

namespace engine {

FiniteTimeAction* FiniteTimeAction::reverse() const {
    return nullptr;
}

}  // namespace engine
