#pragma once

#include <string>
#include <vector>

#include "engine/Ref.h"
#include "engine/RefVector.h"

namespace engine {

class SpriteFrame;

// A list of frames shown one after another, each for the same delay, played
// `loops` times by an Animate action. An animation may be empty.
class Animation : public Ref {
public:
    // An empty animation.
    static Animation* create();
    // An animation of the frames (null entries are dropped).
    static Animation* create(const std::vector<SpriteFrame*>& frames, float delay, unsigned loops = 1);
    // The same as create(frames, delay, 1).
    static Animation* createWithSpriteFrames(const std::vector<SpriteFrame*>& frames, float delay);

    // Appends a frame; null is ignored.
    void addSpriteFrame(SpriteFrame* frame);
    // The frames, retained by the animation.
    const RefVector<SpriteFrame>& getFrames() const { return m_frames; }
    // Seconds each frame shows.
    float getDelayPerUnit() const { return m_delay; }
    void setDelayPerUnit(float delay) { m_delay = delay; }
    // How many times the frames are played.
    unsigned getLoops() const { return m_loops; }
    void setLoops(unsigned loops) { m_loops = loops; }
    // Whether Animate puts the sprite's earlier frame back when it stops.
    bool getRestoreOriginalFrame() const { return m_restoreOriginalFrame; }
    void setRestoreOriginalFrame(bool restore) { m_restoreOriginalFrame = restore; }
    // delay × frames × loops.
    float getDuration() const;

private:
    Animation() = default;

    RefVector<SpriteFrame> m_frames;
    float m_delay = 0.0f;
    unsigned m_loops = 1;
    bool m_restoreOriginalFrame = false;
};

// An animation of the frames base + n + ".png" for n = first … first + count − 1,
// from the sprite-frame cache; a missing frame is skipped (the cache logs it).
Animation* createNumberedAnimation(const std::string& base, unsigned first, unsigned count, float delay);

}  // namespace engine
