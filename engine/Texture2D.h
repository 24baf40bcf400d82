#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

// The layout of raw pixel data given to a texture.
enum class Texture2DPixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, A8 };

// A picture in memory. Headless, a texture keeps only its size (and the path it
// was loaded from); the pixels of raw data are not kept.
class Texture2D : public Ref {
public:
    // A texture of an image file of the given size, autoreleased; the texture cache makes these.
    static Texture2D* createWithImage(const std::string& path, const Size& contentSize);
    Texture2D();

    // Takes raw pixels; only the content size is kept. False for a negative size.
    bool initWithData(const void* data, Texture2DPixelFormat format, unsigned pixelsWide, unsigned pixelsHigh,
                      const Size& contentSize);

    // The size in design units.
    const Size& getContentSize() const { return m_contentSize; }
    // The size in pixels.
    unsigned getPixelsWide() const { return m_pixelsWide; }
    unsigned getPixelsHigh() const { return m_pixelsHigh; }
    // The pixel format given with raw data (RGBA8888 for images).
    Texture2DPixelFormat getPixelFormat() const { return m_format; }
    // The image file the texture came from; empty for raw data.
    const std::string& getPath() const { return m_path; }

private:
    std::string m_path;
    Size m_contentSize;
    unsigned m_pixelsWide = 0;
    unsigned m_pixelsHigh = 0;
    Texture2DPixelFormat m_format = Texture2DPixelFormat::RGBA8888;
};

}  // namespace engine
