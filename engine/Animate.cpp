/*
 * Turns progress into a frame index and shows that frame on the target sprite. Starting notes
 * whether the target is a sprite and, if the animation asks for it, retains the frame on display;
 * stopping restores and releases that frame. A target of another type is accepted, but updates
 * leave it alone.
 */
#include "engine/Animate.h"

#include <cmath>

#include "engine/Animation.h"
#include "engine/Create.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"

namespace engine {

Animate* Animate::create(Animation* animation) {
    return engine::createWith(new Animate(), &Animate::initWithAnimation, animation);
}

Animate::~Animate() {
    _forgetOriginalFrame();
    if (m_animation != nullptr) {
        m_animation->release();
    }
}

bool Animate::initWithAnimation(Animation* animation) {
    if (animation == nullptr) {
        return false;
    }
    // The duration is fixed here, while update reads the animation's frames and loops afresh.
    initWithDuration(animation->getDuration());
    animation->retain();
    m_animation = animation;
    return true;
}

Animate* Animate::clone() const {
    return create(m_animation);
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A restart without a stop would otherwise leak the frame retained earlier.
    _forgetOriginalFrame();
    m_targetIsSprite = dynamic_cast<Sprite*>(target) != nullptr;
    Sprite* shown = sprite();
    if (shown != nullptr && m_animation->getRestoreOriginalFrame() && shown->displayFrame() != nullptr) {
        m_originalFrame = shown->displayFrame();
        m_originalFrame->retain();
    }
}

void Animate::stop() {
    // Looked up before the base stop, which clears the target that sprite() depends on.
    Sprite* shown = sprite();
    if (shown != nullptr && m_originalFrame != nullptr) {
        shown->setDisplayFrame(m_originalFrame);
    }
    _forgetOriginalFrame();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = m_animation->getFrames();
    Sprite* shown = sprite();
    if (frames.empty() || shown == nullptr) {
        return;
    }
    const auto count = static_cast<long>(frames.size());
    // At t = 1 the wrap below would give frame 0, so the last frame is the default.
    long index = count - 1;
    if (t < 1.0f) {
        // With 4 frames and 2 loops, t = 0.6 gives 4.8 units, so index 4 wraps to frame 0.
        const double units = static_cast<double>(t) * static_cast<double>(count) * m_animation->getLoops();
        index = static_cast<long>(std::floor(units));
        // Within the first loop the frame needs no division.
        if (index >= count) {
            index %= count;
        }
    }
    SpriteFrame* frame = frames[static_cast<std::size_t>(index)];
    if (!shown->isFrameDisplayed(frame)) {
        shown->setDisplayFrame(frame);
    }
}

Sprite* Animate::sprite() const {
    return m_targetIsSprite && m_target != nullptr ? static_cast<Sprite*>(m_target) : nullptr;
}

void Animate::_forgetOriginalFrame() {
    if (m_originalFrame != nullptr) {
        m_originalFrame->release();
        m_originalFrame = nullptr;
    }
}

}  // namespace engine
