#pragma once

#include "engine/ActionInterval.h"

namespace engine {

class Animation;
class Sprite;
class SpriteFrame;

// Plays an animation on a sprite: k frames over delay × k × loops seconds,
// frame ⌊t·k·loops⌋ mod k at progress t and the last one at t = 1. When the
// animation asks for it, stopping puts the sprite's earlier frame back. An
// animation without frames does nothing.
class Animate : public ActionInterval {
public:
    // An action of the animation; null without one.
    static Animate* create(Animation* animation);
    ~Animate() override;

    Animate* clone() const override;
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    // The animation played, retained.
    Animation* getAnimation() const { return m_animation; }

private:
    Animate() = default;
    bool initWithAnimation(Animation* animation);
    void _forgetOriginalFrame();
    // The target as a sprite, typed once at the start; null if it is none or
    // once the action stopped.
    Sprite* sprite() const;

    Animation* m_animation = nullptr;
    SpriteFrame* m_originalFrame = nullptr;
    bool m_targetIsSprite = false;
};

}  // namespace engine
