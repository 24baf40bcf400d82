/*
 * Holds one retained sprite and mirrors its size, colour and opacity. Creation fails without a
 * sprite and setSprite ignores null, so an initialised timer has one until its destructor releases
 * it.
 */
#include "engine/ProgressTimer.h"

#include <algorithm>

#include "engine/Create.h"
#include "engine/Sprite.h"

namespace engine {

ProgressTimer::ProgressTimer() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

ProgressTimer::~ProgressTimer() {
    if (m_sprite != nullptr) {
        m_sprite->release();
    }
}

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
    return engine::createWith(new ProgressTimer(), &ProgressTimer::initWithSprite, sprite);
}

bool ProgressTimer::initWithSprite(Sprite* sprite) {
    if (sprite == nullptr || !Node::init()) {
        return false;
    }
    setSprite(sprite);
    return true;
}

void ProgressTimer::setSprite(Sprite* sprite) {
    if (sprite == nullptr) {
        return;
    }
    // Retained before the old one is released, so passing the current sprite again cannot delete
    // it.
    sprite->retain();
    if (m_sprite != nullptr) {
        m_sprite->release();
    }
    m_sprite = sprite;
    setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percentage) {
    // A NaN percentage is kept as it is; comparisons leave it unclamped.
    m_percentage = std::clamp(percentage, 0.0f, 100.0f);
}

void ProgressTimer::setColor(const Color3B& color) {
    Node::setColor(color);
    // Dereferenced without a check, which relies on initWithSprite having succeeded.
    m_sprite->setColor(color);
}

void ProgressTimer::setOpacity(std::uint8_t opacity) {
    Node::setOpacity(opacity);
    m_sprite->setOpacity(opacity);
}

}  // namespace engine
