/*
 * Keeps a node's children to sprites of one texture, which the batch retains for its lifetime. The
 * three addChild() forms ask _accepts() first and pass the child to the base class only if it
 * agrees.
 */
#include "engine/SpriteBatch.h"

#include "engine/Create.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"

namespace engine {

SpriteBatch* SpriteBatch::create(const std::string& image, std::size_t capacity) {
    return createWithTexture(TextureCache::getInstance()->addImage(image), capacity);
}

SpriteBatch* SpriteBatch::createWithTexture(Texture2D* texture, std::size_t /*capacity*/) {
    return engine::createWith(new SpriteBatch(), &SpriteBatch::initWithTexture, texture);
}

SpriteBatch::~SpriteBatch() {
    if (m_texture != nullptr) {
        m_texture->release();
    }
}

bool SpriteBatch::initWithTexture(Texture2D* texture) {
    if (texture == nullptr || !Node::init()) {
        return false;
    }
    texture->retain();
    m_texture = texture;
    return true;
}

bool SpriteBatch::_accepts(Node* child) const {
    // The cast gives null for a null child as well as for another node type, so both are refused.
    // An empty sprite has no texture and fails the comparison, which is by pointer.
    auto* sprite = dynamic_cast<Sprite*>(child);
    if (sprite != nullptr && sprite->getTexture() == m_texture) {
        return true;
    }
    log("[engine] sprite batch of %s refuses a child that is not a sprite of its texture",
        m_texture->getPath().c_str());
    return false;
}

void SpriteBatch::addChild(Node* child) {
    if (_accepts(child)) {
        // The explicit Node:: matters: an unqualified call would come back to this method.
        Node::addChild(child);
    }
}

void SpriteBatch::addChild(Node* child, int z) {
    if (_accepts(child)) {
        Node::addChild(child, z);
    }
}

void SpriteBatch::addChild(Node* child, int z, int tag) {
    if (_accepts(child)) {
        Node::addChild(child, z, tag);
    }
}

void SpriteBatch::removeChildAtIndex(std::size_t index, bool cleanup) {
    // The index is unsigned, so one comparison covers it: with three children, 0 to 2 are
    // accepted.
    if (index < getChildrenCount()) {
        removeChild(getChildren()[index], cleanup);
    }
}

}  // namespace engine
