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
    _forgetOriginalFrame();
    auto* sprite = dynamic_cast<Sprite*>(target);
    if (sprite != nullptr && m_animation->getRestoreOriginalFrame() && sprite->displayFrame() != nullptr) {
        m_originalFrame = sprite->displayFrame();
        m_originalFrame->retain();
    }
}

void Animate::stop() {
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (sprite != nullptr && m_originalFrame != nullptr) {
        sprite->setDisplayFrame(m_originalFrame);
    }
    _forgetOriginalFrame();
    ActionInterval::stop();
}

void Animate::update(float t) {
    const auto& frames = m_animation->getFrames();
    auto* sprite = dynamic_cast<Sprite*>(m_target);
    if (frames.empty() || sprite == nullptr) {
        return;
    }
    const auto count = static_cast<long>(frames.size());
    long index = count - 1;
    if (t < 1.0f) {
        const double units = static_cast<double>(t) * static_cast<double>(count) * m_animation->getLoops();
        index = static_cast<long>(std::floor(units)) % count;
    }
    SpriteFrame* frame = frames[static_cast<std::size_t>(index)];
    if (!sprite->isFrameDisplayed(frame)) {
        sprite->setDisplayFrame(frame);
    }
}

void Animate::_forgetOriginalFrame() {
    if (m_originalFrame != nullptr) {
        m_originalFrame->release();
        m_originalFrame = nullptr;
    }
}

}  // namespace engine
