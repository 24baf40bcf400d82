#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Ref.h"

namespace engine {

class Texture2D;

// A named rectangle of a texture. A sprite that shows the frame takes the
// frame's original size as its content size.
class SpriteFrame : public Ref {
public:
    // A frame of the texture's rect, autoreleased; null without a texture.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect);
    // The same with a name and an original size other than the rect's.
    static SpriteFrame* createWithTexture(Texture2D* texture, const Rect& rect, const Size& originalSize,
                                          const std::string& name);
    ~SpriteFrame() override;

    // The texture, retained by the frame.
    Texture2D* getTexture() const { return m_texture; }
    // The rect in the texture.
    const Rect& getRect() const { return m_rect; }
    // The size of the untrimmed picture.
    const Size& getOriginalSize() const { return m_originalSize; }
    // The name it is known by: the sheet's frame name, or the image path.
    const std::string& getName() const { return m_name; }

private:
    SpriteFrame() = default;
    bool init(Texture2D* texture, const Rect& rect, const Size& originalSize, const std::string& name);

    Texture2D* m_texture = nullptr;
    Rect m_rect;
    Size m_originalSize;
    std::string m_name;
};

}  // namespace engine
