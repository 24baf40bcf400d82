/*
 * Creates frames that hold a reference to their texture, so the texture lives at least as long as
 * the frame. Both factories end in init(), which refuses a null texture.
 */
#include "engine/SpriteFrame.h"

#include "engine/Create.h"
#include "engine/Texture2D.h"

namespace engine {

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect) {
    // Uses the rect's size as original size and the texture's path as name. The null test is
    // needed because getPath() would run before init() can refuse.
    return createWithTexture(texture, rect, rect.size, texture != nullptr ? texture->getPath() : std::string());
}

SpriteFrame* SpriteFrame::createWithTexture(Texture2D* texture, const Rect& rect, const Size& originalSize,
                                            const std::string& name) {
    return engine::createWith(new SpriteFrame(), &SpriteFrame::init, texture, rect, originalSize, name);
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
