#pragma once

#include <string>

#include "engine/Geometry.h"
#include "engine/Node.h"

namespace engine {

class SpriteFrame;
class Texture2D;

// A node that shows a sprite frame. Its content size is the frame's original
// size; its anchor is the centre. Flips change the picture, not the geometry.
class Sprite : public Node {
public:
    // An empty sprite of size 0.
    static Sprite* create();
    // A sprite of a whole image from the texture cache; null if the image is missing.
    static Sprite* create(const std::string& image);
    // A sprite of the frame; null without one.
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    // A sprite of the named frame; null (logged) when the frame cache has none.
    static Sprite* createWithSpriteFrameName(const std::string& name);
    // A sprite of the whole texture; null without one.
    static Sprite* createWithTexture(Texture2D* texture);
    // A sprite of a rect of the texture; null without one.
    static Sprite* createWithTexture(Texture2D* texture, const Rect& rect);
    ~Sprite() override;

    // Shows the frame and takes its original size as the content size; null is ignored.
    virtual void setDisplayFrame(SpriteFrame* frame);
    // The frame shown, or null for an empty sprite.
    SpriteFrame* displayFrame() const { return m_frame; }
    // Whether the frame is the one shown.
    bool isFrameDisplayed(const SpriteFrame* frame) const { return frame != nullptr && frame == m_frame; }
    // The texture of the frame shown, or null.
    Texture2D* getTexture() const;

    // Mirrors the picture left to right.
    void setFlipX(bool flip) { m_flipX = flip; }
    bool isFlipX() const { return m_flipX; }
    // Mirrors the picture top to bottom.
    void setFlipY(bool flip) { m_flipY = flip; }
    bool isFlipY() const { return m_flipY; }

protected:
    Sprite();
    // Shows the frame (if any); false never happens but keeps the create pattern.
    bool initWithSpriteFrame(SpriteFrame* frame);

private:
    static Sprite* _createShowing(SpriteFrame* frame);

    SpriteFrame* m_frame = nullptr;
    bool m_flipX = false;
    bool m_flipY = false;
};

}  // namespace engine
