#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

namespace engine {
class Sprite;
}  // namespace engine

// A flour cloud where a flour fly died. When it enters the scene it grows in,
// then wobbles and bobs; from 13.0 s it swells a little and shrinks away while
// fading, and at 13.5 s it removes itself. It follows no game-flow message, so
// neither a pause of the battle's objects nor a time stop holds its lifetime.
class CPowder : public engine::Layer {
public:
    // A new cloud at the point, autoreleased; null when its picture is missing.
    static CPowder* create(const engine::Point& point);

    // Puts the cloud's picture at the point.
    virtual bool init(const engine::Point& point);
    // Starts the cloud's animation and its two timers.
    void onEnter() override;

    engine::Sprite* m_pPowder = nullptr;
    // Time unit of the animation, in seconds.
    float m_fTime = 2.2f;
    // Base scale.
    float m_fScale = 1.0f;

protected:
    CPowder() = default;

private:
    using engine::Layer::init;

    // After the grow: the wobble for ever.
    void _powderAction();
    // The vanishing.
    void _scheFunc1(float dt);
    // The removal.
    void _scheFunc2(float dt);
};
