#pragma once

#include <map>
#include <set>
#include <string>

namespace engine {

class SpriteFrame;

// The frames of the loaded sprite sheets, by name. Lookups are strict: a name
// that no loaded sheet holds logs "[engine] missing frame %s", records the miss
// and gives null.
class SpriteFrameCache {
public:
    // The one cache, made on first use.
    static SpriteFrameCache* getInstance();
    // Releases every frame and the cache.
    static void destroyInstance();

    // Registers the frames of a sheet description ("Image/Resources_N.plist"),
    // on the texture at the same path ending in ".png". A sheet already loaded
    // is not read again. False (logged, recorded) when the sheet or its texture is missing.
    bool addSpriteFramesWithFile(const std::string& plist);
    // Registers one frame under a name; an existing name keeps its frame.
    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // The frame of the name, or null (logged and recorded).
    SpriteFrame* spriteFrameByName(const std::string& name);
    // Whether a frame of the name is registered; never logs.
    bool hasSpriteFrame(const std::string& name) const;
    // Forgets one frame (tests use it to provoke a miss).
    void removeSpriteFrameByName(const std::string& name);
    // Forgets every frame and every loaded sheet.
    void removeSpriteFrames();

private:
    SpriteFrameCache() = default;
    ~SpriteFrameCache();

    std::map<std::string, SpriteFrame*> m_frames;
    std::set<std::string> m_loadedSheets;
};

}  // namespace engine
