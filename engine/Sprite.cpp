/*
 * Builds sprites from images, textures, frames or frame names, all by way of a sprite frame. The
 * factories reduce their input to a frame and end in _createShowing(); setDisplayFrame() then
 * takes ownership of it and sets the content size.
 */
#include "engine/Sprite.h"

#include "engine/Create.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

Sprite::Sprite() {
    setAnchorPoint(Point(0.5f, 0.5f));
}

Sprite::~Sprite() {
    if (m_frame != nullptr) {
        m_frame->release();
    }
}

Sprite* Sprite::_createShowing(SpriteFrame* frame) {
    return engine::createWith(new Sprite(), &Sprite::initWithSpriteFrame, frame);
}

Sprite* Sprite::create() {
    // Null is passed on purpose: setDisplayFrame() ignores it, leaving a sprite without a frame.
    // The other factories return null instead.
    return _createShowing(nullptr);
}

Sprite* Sprite::create(const std::string& image) {
    return createWithTexture(TextureCache::getInstance()->addImage(image));
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    return frame != nullptr ? _createShowing(frame) : nullptr;
}

Sprite* Sprite::createWithSpriteFrameName(const std::string& name) {
    return createWithSpriteFrame(SpriteFrameCache::getInstance()->spriteFrameByName(name));
}

Sprite* Sprite::createWithTexture(Texture2D* texture) {
    // Checked here because the texture's size is read below, before the frame factory could refuse
    // a null.
    if (texture == nullptr) {
        return nullptr;
    }
    return createWithTexture(texture, Rect(Point(), texture->getContentSize()));
}

Sprite* Sprite::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithSpriteFrame(SpriteFrame::createWithTexture(texture, rect));
}

bool Sprite::initWithSpriteFrame(SpriteFrame* frame) {
    if (!Node::init()) {
        return false;
    }
    setDisplayFrame(frame);
    return true;
}

void Sprite::setDisplayFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        return;
    }
    // Retain before release: if the same frame is set again and the sprite holds its last
    // reference, the reverse order would destroy it.
    frame->retain();
    if (m_frame != nullptr) {
        m_frame->release();
    }
    m_frame = frame;
    setContentSize(frame->getOriginalSize());
}

Texture2D* Sprite::getTexture() const {
    return m_frame != nullptr ? m_frame->getTexture() : nullptr;
}

}  // namespace engine
