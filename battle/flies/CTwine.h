#pragma once

#include "engine/Layer.h"
#include "engine/Weak.h"

class CFlyBase;

namespace engine {
class Sprite;
}  // namespace engine

// The silk twine on a fly bound by the silk spider's shot: a layer attached to
// the fly (under the fly's key 16) whose picture plays the three twine frames
// once, 1/12 s each, over the fly's centre moved right 15 and up 15. When its
// life less 0.3 s has passed from its entering (at once, in the next step, for
// a life of 0.3 s or less) the picture fades out over 0.3 s and the twine hides
// itself. A hidden twine stays on the fly until something removes the key (the
// end of a vortex), another twine takes its place, or the fly goes.
class CTwine : public engine::Layer {
public:
    // A new twine of the fly for the seconds of life, autoreleased; null
    // without a fly.
    static CTwine* create(CFlyBase* fly, float life);

    // Builds the picture and starts the countdown of its fade.
    virtual bool init(CFlyBase* fly, float life);

    // The fly it is on, its parent.
    engine::Weak<CFlyBase> m_pFly;
    // The twine picture, a child.
    engine::Sprite* m_pSprite = nullptr;
    // Seconds the twine shows, its fade included.
    float m_fLife = 3.0f;
    float m_fScale = 1.0f;

protected:
    CTwine() = default;

private:
    using engine::Layer::init;

    // The start of the fade.
    void _scheFunc(float dt);
    // The end of the fade: hidden.
    void _removeSelf();
};
