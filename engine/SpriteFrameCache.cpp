/*
 * Holds sprite frames by name for the whole engine. Loading a sheet reads its entries, fetches the
 * texture and registers a frame for each entry; lookups then go to the map alone. The cache
 * retains its frames until they are removed or the cache is destroyed.
 */
#include "engine/SpriteFrameCache.h"

#include <vector>

#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/ResourceManifest.h"
#include "engine/ResourceMisses.h"
#include "engine/SpriteFrame.h"
#include "engine/TextureCache.h"

namespace engine {
namespace {

SpriteFrameCache* s_instance = nullptr;

// "Image/Resources_1.plist" -> "Image/Resources_1.png".
std::string texturePathOf(const std::string& plist) {
    const std::size_t dot = plist.rfind('.');
    const std::size_t slash = plist.rfind('/');
    // A dot counts only after the last slash, so "a.b/sheet" becomes "a.b/sheet.png" and the
    // folder name stays whole.
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? plist.substr(0, dot) : plist) + ".png";
}

}  // namespace

SpriteFrameCache* SpriteFrameCache::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new SpriteFrameCache();
        // Registered with each new instance, so a cache made again after a reset is also cleaned
        // up by the next one.
        registerEngineReset(&SpriteFrameCache::destroyInstance);
    }
    return s_instance;
}

void SpriteFrameCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

SpriteFrameCache::~SpriteFrameCache() {
    removeSpriteFrames();
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist) {
    if (m_loadedSheets.count(plist) != 0) {
        return true;
    }
    std::vector<SheetFrame> entries;
    // A failed read is fatal only if it gave no entries; otherwise the frames that were read are
    // still used.
    if (!ResourceManifest::readSheet(plist, entries) && entries.empty()) {
        recordResourceMiss("sheet", plist);
        return false;
    }
    Texture2D* texture = TextureCache::getInstance()->addImage(texturePathOf(plist));
    if (texture == nullptr) {
        return false;
    }
    for (const SheetFrame& entry : entries) {
        const Rect rect(Point(), entry.size);
        addSpriteFrame(SpriteFrame::createWithTexture(texture, rect, entry.size, entry.name), entry.name);
    }
    // Marked only after success, so a sheet whose texture was missing is tried again on the next
    // call.
    m_loadedSheets.insert(plist);
    return true;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name) {
    // The first frame under a name wins: if two sheets share a name, the one loaded later does not
    // replace it.
    if (frame == nullptr || m_frames.count(name) != 0) {
        return;
    }
    frame->retain();
    m_frames[name] = frame;
}

SpriteFrame* SpriteFrameCache::spriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it != m_frames.end()) {
        return it->second;
    }
    log("[engine] missing frame %s", name.c_str());
    recordResourceMiss("frame", name);
    return nullptr;
}

bool SpriteFrameCache::hasSpriteFrame(const std::string& name) const {
    return m_frames.count(name) != 0;
}

// The sheet stays marked as loaded, so adding it again does not bring this frame back.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    auto it = m_frames.find(name);
    if (it == m_frames.end()) {
        return;
    }
    SpriteFrame* frame = it->second;
    m_frames.erase(it);
    frame->release();
}

void SpriteFrameCache::removeSpriteFrames() {
    std::map<std::string, SpriteFrame*> frames;
    // The map is emptied before the releases, so it never holds a frame that is already gone.
    frames.swap(m_frames);
    for (auto& [name, frame] : frames) {
        frame->release();
    }
    // Without this, addSpriteFramesWithFile() would report these sheets as loaded although their
    // frames are gone.
    m_loadedSheets.clear();
}

}  // namespace engine
