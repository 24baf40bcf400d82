#pragma once

#include <map>
#include <string>

namespace engine {

class Animation;

// Animations by name. A lookup of an unknown name logs
// "[engine] missing animation %s", records the miss and gives null.
class AnimationCache {
public:
    // The one cache, made on first use.
    static AnimationCache* getInstance();
    // Releases every animation and the cache.
    static void destroyInstance();

    // Stores the animation under the name, replacing an earlier one; null is ignored.
    void addAnimation(Animation* animation, const std::string& name);
    // The animation of the name, or null (logged and recorded).
    Animation* animationByName(const std::string& name);
    // Whether an animation of the name is stored; never logs.
    bool hasAnimation(const std::string& name) const;
    // Forgets the animation of the name.
    void removeAnimationByName(const std::string& name);
    // The number of stored animations.
    std::size_t size() const { return m_animations.size(); }

private:
    AnimationCache() = default;
    ~AnimationCache();

    std::map<std::string, Animation*> m_animations;
};

}  // namespace engine
