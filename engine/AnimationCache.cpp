/*
 * Keeps one reference to each stored animation in a map by name, released when the entry is
 * replaced or removed or the cache is destroyed. Lookups hand out the bare pointer without a
 * retain, so a caller who keeps it past a removal needs a reference of its own.
 */
#include "engine/AnimationCache.h"

#include "engine/Animation.h"
#include "engine/EngineReset.h"
#include "engine/Log.h"
#include "engine/ResourceMisses.h"

namespace engine {
namespace {

AnimationCache* s_instance = nullptr;

}  // namespace

AnimationCache* AnimationCache::getInstance() {
    if (s_instance == nullptr) {
        s_instance = new AnimationCache();
        registerEngineReset(&AnimationCache::destroyInstance);
    }
    return s_instance;
}

void AnimationCache::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

AnimationCache::~AnimationCache() {
    std::map<std::string, Animation*> animations;
    animations.swap(m_animations);
    for (auto& [name, animation] : animations) {
        animation->release();
    }
}

void AnimationCache::addAnimation(Animation* animation, const std::string& name) {
    if (animation == nullptr) {
        return;
    }
    // Retained before the old entry goes: storing the same animation again under its name could
    // otherwise free it.
    animation->retain();
    removeAnimationByName(name);
    m_animations[name] = animation;
}

Animation* AnimationCache::animationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it != m_animations.end()) {
        return it->second;
    }
    log("[engine] missing animation %s", name.c_str());
    recordResourceMiss("animation", name);
    return nullptr;
}

bool AnimationCache::hasAnimation(const std::string& name) const {
    return m_animations.count(name) != 0;
}

void AnimationCache::removeAnimationByName(const std::string& name) {
    auto it = m_animations.find(name);
    if (it == m_animations.end()) {
        return;
    }
    Animation* animation = it->second;
    // The entry goes first, so the map holds no pointer to an animation that the release may
    // delete.
    m_animations.erase(it);
    animation->release();
}

}  // namespace engine
