/*
 * Keeps one retained texture per path and answers repeated requests from the map; a first request
 * takes the image's size from the manifest and builds the texture from it. A miss is not stored,
 * so a later request for the same path looks it up and reports it again.
 */
#include "engine/TextureCache.h"

#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/ResourceManifest.h"
#include "engine/ResourceMisses.h"
#include "engine/Texture2D.h"

namespace engine {
namespace {

TextureCache* s_instance = nullptr;

}  // namespace

TextureCache* TextureCache::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new TextureCache();
        registerEngineReset(&TextureCache::destroyInstance);
    }
    return s_instance;
}

void TextureCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

TextureCache::~TextureCache() {
    removeAllTextures();
}

Texture2D* TextureCache::addImage(const std::string& path) {
    if (Texture2D* loaded = textureForKey(path)) {
        return loaded;
    }
    const std::optional<Size> size = ResourceManifest::getInstance()->imageSize(path);
    Texture2D* texture = size ? Texture2D::createWithImage(path, *size) : nullptr;
    if (texture == nullptr) {
        log("[engine] missing image %s", path.c_str());
        recordResourceMiss("image", path);
        return nullptr;
    }
    // The new texture is autoreleased, so the map's raw pointer needs a reference of its own to
    // outlast the pool. The remove methods give this reference back.
    texture->retain();
    m_textures[path] = texture;
    return texture;
}

Texture2D* TextureCache::textureForKey(const std::string& path) const {
    auto it = m_textures.find(path);
    return it == m_textures.end() ? nullptr : it->second;
}

void TextureCache::removeTextureForKey(const std::string& path) {
    auto it = m_textures.find(path);
    if (it == m_textures.end()) {
        return;
    }
    Texture2D* texture = it->second;
    m_textures.erase(it);
    texture->release();
}

void TextureCache::removeAllTextures() {
    std::map<std::string, Texture2D*> textures;
    // The map is emptied before the first release, so code run by a texture's destruction finds no
    // entry that is about to go.
    textures.swap(m_textures);
    for (auto& [path, texture] : textures) {
        texture->release();
    }
}

}  // namespace engine
