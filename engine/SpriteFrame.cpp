#include "engine/SpriteFrame.h"

#include "engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    return createWithTexture(texture, rect, rect.size, texture != nullptr ? texture->getPath() : std::string());
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, const Size& originalSize,
                                            const std::string& name) {
    auto* frame = new SpriteFrame();
    if (!frame->init(texture, rect, originalSize, name)) {
        delete frame;
        return nullptr;
    }
    frame->autorelease();
    return frame;
}

SpriteFrame::~SpriteFrame() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

bool SpriteFrame::init(Texture2D* texture, const Rect& rect, const Size& originalSize, const std::string& name) {
    if (texture == nullptr) {
        return false;
    }
    texture->retain();
    m_texture = texture;
    m_rect = rect;
    m_originalSize = originalSize;
    m_name = name;
    return true;
}

}  // namespace engine
