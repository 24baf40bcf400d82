/*
 * Plays the separate pieces of a result popup's celebration on nodes the popup owns. Nothing is
 * stored between calls, so the popup decides the order and timing of the pieces.
 */
#include "minigames/cut/CMiniGameResult.h"

#include "engine/ProgressFromTo.h"
#include "engine/ProgressTimer.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/CVictoryStars.h"

#include <span>

namespace {

constexpr float kRevealTime = 1.0f;
constexpr float kGlowTurn = 80.0f;

constexpr float kPopGrow = 0.3f;
constexpr float kPopStep = 0.1f;

}  // namespace

void CMiniGameResult::reveal(engine::ProgressTimer* progress) {
    progress->runAction(engine::ProgressFromTo::create(kRevealTime, 0.0f, 100.0f));
}

void CMiniGameResult::turnGlow(engine::Sprite* glow) {
    // Each one-second turn is relative and starts where the last ended, so the glow rotates
    // without a jump.
    glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.0f, kGlowTurn)));
}

void CMiniGameResult::sendStars(const std::array<engine::Sprite*, 3>& stars, int count) {
    // Other counts leave here, so the cast below never sees a negative number.
    if (count != 1 && count != 3) {
        return;
    }
    const std::span<const CVictoryStars::Place> places = CVictoryStars::places(static_cast<unsigned>(count));
    // The places decide how many stars fly; each star is paired with the place of the same index.
    for (std::size_t i = 0; i < places.size(); ++i) {
        CVictoryStars::fly(stars.at(i), places[i]);
    }
}

void CMiniGameResult::popButton(engine::Node* button) {
    button->setVisible(true);
    // The first step grows from whatever scale the caller left on the button. The pop takes 0.3 +
    // 4 x 0.1 = 0.7 s and ends at normal size.
    button->runAction(
        engine::Sequence::create(engine::ScaleTo::create(kPopGrow, 1.4f), engine::ScaleTo::create(kPopStep, 1.1f),
                                 engine::ScaleTo::create(kPopStep, 1.3f), engine::ScaleTo::create(kPopStep, 1.2f),
                                 engine::ScaleTo::create(kPopStep, 1.0f)));
}
