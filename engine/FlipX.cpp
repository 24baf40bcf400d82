/*
 * Sets a stored horizontal flip flag on the target when it is a sprite.
 */
#include "engine/FlipX.h"

#include "engine/Sprite.h"

namespace engine {

FlipX* FlipX::create(bool flip) {
    auto* action = new FlipX();
    action->m_flip = flip;
    action->autorelease();
    return action;
}

FlipX* FlipX::clone() const {
    return create(m_flip);
}

void FlipX::update(float /*t*/) {
    // The cast gives null for a null target or another node type.
    if (auto* sprite = dynamic_cast<Sprite*>(m_target)) {
        sprite->setFlipX(m_flip);
    }
}

}  // namespace engine
