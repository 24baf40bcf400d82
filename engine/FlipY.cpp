/*
 * Sets a stored vertical flip flag on the target when it is a sprite.
 */
#include "engine/FlipY.h"

#include "engine/Sprite.h"

namespace engine {

FlipY* FlipY::create(bool flip) {
    auto* action = new FlipY();
    action->m_flip = flip;
    action->autorelease();
    return action;
}

FlipY* FlipY::clone() const {
    return create(m_flip);
}

void FlipY::update(float /*t*/) {
    // The cast gives null for a null target or another node type.
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
        sprite->setFlipY(m_flip);
    }
}

}  // namespace engine
