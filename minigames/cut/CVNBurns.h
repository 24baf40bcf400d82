#pragma once

#include "engine/Geometry.h"
#include "engine/Layer.h"

// The finger trail of one stroke in the cutting games: a small fire effect
// (tag 0) that appears where the stroke begins, follows the finger and is
// removed when the finger lifts. When the effect cannot be made the trail shows
// nothing and the stroke goes on.
class CVNBurns : public engine::Layer {
public:
    // The effect's tag.
    static constexpr int kEffectTag = 0;

    // A new, empty trail layer, autoreleased; null on failure.
    static CVNBurns* create();

    // Initialises the engine layer.
    bool init() override;

    // Starts the effect at the point.
    void triggerTouchBegan(const engine::Point& point);
    // Moves the effect, when there is one, to the point.
    void triggerTouchMoved(const engine::Point& point);
    // Removes the effect, when there is one, with clean-up.
    void triggerTouchEnded(const engine::Point& point);

private:
    CVNBurns() = default;
};
