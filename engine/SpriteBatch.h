#pragma once

#include <cstddef>
#include <string>

#include "engine/Node.h"

namespace engine {

class Texture2D;

// A node whose children are sprites of one texture, drawn together. Adding a
// node that is not a sprite of that texture is refused and logged.
class SpriteBatch : public Node {
public:
    // A batch of the image's texture; null if the image is missing. capacity is a hint only.
    static SpriteBatch* create(const std::string& image, std::size_t capacity = 29);
    // A batch of the texture; null without one.
    static SpriteBatch* createWithTexture(Texture2D* texture, std::size_t capacity = 29);
    ~SpriteBatch() override;

    // Adds a sprite of the batch's texture (the others are refused).
    void addChild(Node* child);
    void addChild(Node* child, int z);
    void addChild(Node* child, int z, int tag);
    // Removes the child at the index of the arrival order; an index past the end does nothing.
    void removeChildAtIndex(std::size_t index, bool cleanup);

    // The texture every child shows.
    Texture2D* getTexture() const { return m_texture; }

private:
    SpriteBatch() = default;
    bool initWithTexture(Texture2D* texture);
    bool _accepts(Node* child) const;

    Texture2D* m_texture = nullptr;
};

}  // namespace engine
