#pragma once

#include <map>
#include <string>

namespace engine {

class Texture2D;

// Loads each image once. An image is known when the resource manifest lists
// it; asking for another one logs "[engine] missing image %s", records the
// miss and gives null.
class TextureCache {
public:
    // The one cache, made on first use.
    static TextureCache* getInstance();
    // Releases every texture and the cache.
    static void destroyInstance();

    // The texture of the image, the same object on every call, or null on a miss.
    Texture2D* addImage(const std::string& path);
    // The texture if it is loaded already, or null; never loads, never logs.
    Texture2D* textureForKey(const std::string& path) const;
    // Forgets a loaded texture (sprites that use it keep their reference).
    void removeTextureForKey(const std::string& path);
    // Forgets every loaded texture.
    void removeAllTextures();

private:
    TextureCache() = default;
    ~TextureCache();

    std::map<std::string, Texture2D*> m_textures;
};

}  // namespace engine
