/*
 * Builds frame lists whose playing time is computed on demand, so a change to the frames, delay or
 * loops shows in the next getDuration call. createNumberedAnimation first collects the cached
 * frames by name and then hands them to create.
 */
#include "engine/Animation.h"

#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

namespace engine {

Animation* Animation::create() {
    return create({}, 0.0f, 1);
}

Animation* Animation::create(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops) {
    auto* animation = new Animation();
    for (SpriteFrame* frame : frames) {
        animation->addSpriteFrame(frame);
    }
    animation->m_delay = delay;
    animation->m_loops = loops;
    animation->autorelease();
    return animation;
}

Animation* Animation::createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay) {
    return create(frames, delay, 1);
}

void Animation::addSpriteFrame(SpriteFrame* frame) {
    m_frames.pushBack(frame);
}

float Animation::getDuration() const {
    // Four frames at 0.1 s played twice last 0.8 s; no frames or zero loops give 0.
    return m_delay * static_cast<float>(m_frames.size()) * static_cast<float>(m_loops);
}

Animation* createNumberedAnimation(const std::string& base, unsigned first, unsigned count, float delay) {
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    std::vector<SpriteFrame*> frames;
    // With first 3 and count 2 the names end in 3.png and 4.png; a missing one also shortens the
    // duration.
    for (unsigned n = first; n < first + count; ++n) {
        if (SpriteFrame* frame = cache->spriteFrameByName(base + std::to_string(n) + ".png")) {
            frames.push_back(frame);
        }
    }
    return Animation::create(frames, delay, 1);
}

}  // namespace engine
