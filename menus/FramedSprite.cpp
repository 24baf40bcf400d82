/*
 * Makes a sprite from a frame name and attaches it only once that has succeeded, so callers must
 * test the result.
 */
#include "menus/FramedSprite.h"

#include "engine/Node.h"
#include "engine/Sprite.h"

engine::Sprite* addFramedSprite(engine::Node* parent, const char* frame, float x, float y) {
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName(frame);
    if (sprite == nullptr) {
        return nullptr;
    }
    sprite->setPosition(x, y);
    parent->addChild(sprite);
    return sprite;
}
