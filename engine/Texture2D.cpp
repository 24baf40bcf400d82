/*
 * Builds textures that carry only a description (size, pixel dimensions, format, path);
 * createWithImage passes null data through initWithData and returns an autoreleased object, or
 * null when the size is refused.
 */
#include "engine/Texture2D.h"

namespace engine {

Texture2D::Texture2D() = default;

Texture2D* Texture2D::createWithImage(const std::string& path, const Size& contentSize) {
    auto* texture = new Texture2D();
    const auto wide = static_cast<unsigned>(contentSize.width);
    const auto high = static_cast<unsigned>(contentSize.height);
    if (!texture->initWithData(nullptr, Texture2DPixelFormat::RGBA8888, wide, high, contentSize)) {
        delete texture;
        return nullptr;
    }
    texture->m_path = path;
    texture->autorelease();
    return texture;
}

bool Texture2D::initWithData(const void* /*data*/, Texture2DPixelFormat format, unsigned pixelsWide,
                             unsigned pixelsHigh, const Size& contentSize) {
    // Written as a negated test so that a NaN width or height is refused as well as a negative
    // one; zero passes.
    if (!(contentSize.width >= 0 && contentSize.height >= 0)) {
        return false;
    }
    m_format = format;
    m_pixelsWide = pixelsWide;
    m_pixelsHigh = pixelsHigh;
    m_contentSize = contentSize;
    return true;
}

}  // namespace engine
